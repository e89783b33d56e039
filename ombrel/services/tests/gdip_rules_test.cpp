// The picture unit's portable rules: EXIF dates, thumbnail sizes, picture
// types and encoder extension lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ombrel/services/exif_date.h"
#include "ombrel/services/image_types.h"
#include "ombrel/services/thumbnail_size.h"

using namespace GdiPlus;

namespace {

TEST(ExifDate, FixedPlacesWithTheLengthAndTypeChecked) {
  const comp::TDateTime july = comp::EncodeDate(2010, 7, 4) + comp::EncodeTime(13, 5, 9, 0);
  // clang-format off
  struct Case {
    std::string text;
    uint16_t type;
    comp::TDateTime want;
  } cases[] = {
      {std::string("2010:07:04 13:05:09\0", 20), 2, july},
      {"2010:07:04 13:05:09", 2, july},  // without its NUL
      {"2010:07:04 13:05:0", 2, 0},      // short: nothing read past the end
      {"", 2, 0},
      {"2010:07:04 13:05:09", 7, 0},  // not text
      {"2010:07:04 1x:05:09", 2, comp::EncodeDate(2010, 7, 4) + comp::EncodeTime(0, 5, 9, 0)},  // a field counts 0
      {"20x0:07:04 13:05:09", 2, 0},  // year 0 makes no date
      {"2010:02:30 13:05:09", 2, 0},  // no such day
      {"2012:02:29 00:00:00", 2, comp::EncodeDate(2012, 2, 29)},
      {"2010:07:04 24:00:00", 2, 0},
      {"    :  :     :  :  ", 2, 0},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ExifDateTime(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(), c.type), c.want)
        << c.text;
  EXPECT_EQ(ExifDateTime(nullptr, 20, 2), 0);
}

TEST(Thumbnail, TheSizeFitsThePictureIntoTheBox) {
  struct Case {
    TSize picture, box;
    bool keep;
    TSize want;
  } cases[] = {
      {{400, 400}, {100, 50}, true, {50, 50}},
      {{40, 30}, {100, 50}, true, {40, 30}},      // smaller than the box: its own size
      {{400, 400}, {100, 50}, false, {100, 50}},  // without the ratio: the box
      {{400, 100}, {100, 50}, true, {100, 25}},   // wide picture in a wide box: the width limits
      {{100, 400}, {50, 100}, true, {25, 100}},
      {{300, 200}, {60, 60}, true, {60, 40}},
      {{100, 30}, {100, 50}, true, {100, 30}},  // as wide as the box
      {{5000, 1}, {100, 100}, true, {100, 1}},  // never thinner than a pixel
  };
  for (const Case& c : cases)
    EXPECT_EQ(ThumbnailSize(c.picture, c.box, c.keep), c.want)
        << c.picture.Width << "x" << c.picture.Height << " in " << c.box.Width << "x" << c.box.Height;
}

TEST(ImageTypes, NamesFormatsAndExtensions) {
  EXPECT_EQ(RawFormatImageType(u"{b96b3cae-0728-11d3-9d7b-0000f81ef32e}"), TImageType::itJPEG);
  EXPECT_EQ(RawFormatImageType(u"{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}"), TImageType::itPNG);
  EXPECT_EQ(RawFormatImageType(u"{b96b3cab-0728-11d3-9d7b-0000f81ef32e}"), TImageType::itBMP);
  EXPECT_EQ(RawFormatImageType(u"{b96b3cb0-0728-11d3-9d7b-0000f81ef32e}"), TImageType::itGIF);
  EXPECT_EQ(RawFormatImageType(u"{b96b3cb1-0728-11d3-9d7b-0000f81ef32e}"), TImageType::itTIFF);
  EXPECT_EQ(RawFormatImageType(u"{b96b3caa-0728-11d3-9d7b-0000f81ef32e}"), TImageType::itNONE);  // a bitmap in memory
  EXPECT_EQ(RawFormatImageType(u"{b96b3cb5-0728-11d3-9d7b-0000f81ef32e}"), TImageType::itNONE);  // an icon
  EXPECT_EQ(ImageTypeFileExt(TImageType::itJPEG), u".jpeg");
  EXPECT_EQ(ImageTypeFileExt(TImageType::itTIFF), u".tiff");
  EXPECT_EQ(ImageTypeFileExt(TImageType::itNONE), u"");
  EXPECT_EQ(FormatIndex(u"JPEG"), 3);
  EXPECT_EQ(FormatIndex(u"TIFF"), 5);
  EXPECT_EQ(FormatIndex(u"ICO"), -1);
  EXPECT_EQ(FormatIndex(u"jpeg"), -1);  // the system's descriptions are upper case
  EXPECT_EQ(EncoderExtensions(u"*.JPG;*.JPEG;*.JPE;*.JFIF"),
            (std::vector<std::u16string>{u"JPG", u"JPEG", u"JPE", u"JFIF"}));
  EXPECT_EQ(EncoderExtensions(u"*.PNG"), std::vector<std::u16string>{u"PNG"});
  EXPECT_TRUE(EncoderExtensions(u"").empty());
}

}  // namespace
