// Cardra32 through the test host: the card read from the message into its
// template, the address-book entry, the host buttons, the styled text's
// fonts and lines, and CTL3D32 present or disabled (the second run sets
// CARDRA32_EXPECT_CTL3D=0 and disables the DLL).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/testing/test_dib.h"
#include "host/form_host.h"

namespace {

// clang-format off
enum : int {
  // Ids the tests look up in the form, except kNext and kPrevious, which name the buttons the host
  // puts in for the form's placeholders. Of kPerson, kCompany and kGlobe a template has just one,
  // so these three tell the templates apart.
  kAddToBook = 100, kFrom = 101, kDate = 102, kName = 120, kAddress1 = 121, kAddress2 = 122, kPhone = 123,
  kFax = 124, kEmail = 125, kNotes = 126, kOrganisation = 127, kNext = 261, kPrevious = 262, kPerson = 500,
  kCompany = 550, kGlobe = 551,
};
// clang-format on
constexpr UINT kSetSpec = 1739;

// The size passed includes the terminator, so at most 1023 characters come back. The zeroed buffer
// makes a control without text read as "".
std::string text_of(HWND window) {
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Wraps card lines in a whole message: three header lines, the blank line that ends the header, a
// greeting and the begin marker go before them, the end marker after them. That makes seven lines
// besides the card's own, a number the read count in ShowsTheCardOfTheMessage relies on.
std::vector<std::string> card_message(std::vector<std::string> card_lines,
                                      const char* from = "From: Ann Lee <ann@example.org>") {
  std::vector<std::string> lines = {from,     "Date:  Mon, 2 Jun 2025 10:00:00 +0200", "Subject: Visitenkarte", "",
                                    "Hallo,", "--- BEGIN BUSINESS CARD DATA ---"};
  lines.insert(lines.end(), card_lines.begin(), card_lines.end());
  lines.push_back("--- END BUSINESS CARD DATA ---");
  return lines;
}

// clang-format off
const std::vector<std::string> kMeier = {"NA Hans Meier",      "OR ACME GmbH",   "AD hans@acme.example",
                                         "PA Hauptstr. 1, 12345 Stadt",        "SA Postfach 7, 12346 Stadt",
                                         "PH +49 30 1234",     "FX +49 30 1235", "NO Nur vormittags"};
// clang-format on

// Hans Meier's card, with a style line when one is given.
std::vector<std::string> meier_message(const char* style_line = nullptr) {
  std::vector<std::string> lines = kMeier;
  // The style goes behind the other card lines but still inside the markers, where it counts. With
  // nullptr the card has no ST line at all, which is a case of its own in StyleChoosesTheTemplate.
  if (style_line) lines.push_back(style_line);
  return card_message(lines);
}

// Each test gets a new fixture and so a host of its own with the DLL loaded, but no form yet. The
// test first sets up host.script, then calls open.
class CardForm : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests need not check the
  // load again.
  void SetUp() override { ASSERT_TRUE(host.load("cardra32.dll")); }

  // The form reads its message during init, so every scripted answer has to be in place before
  // this call. The assertions return only from this helper, not from the test that called it.
  void open(const std::vector<std::string>& lines) {
    host.script.message_lines = lines;
    ASSERT_EQ(host.init(0x0100, 1, nullptr), 1);
    ASSERT_NE(host.form(), nullptr);
    host.open(500, 400);
  }
  HWND item(int id) const { return GetDlgItem(host.form(), id); }
  void click(HWND button) {
    ASSERT_NE(button, nullptr);
    // The click is sent, not posted, so its handler has run when the call returns; the pump then
    // takes care of messages posted meanwhile.
    SendMessageA(button, BM_CLICK, 0, 0);
    host.pump();
  }

  FormHost host;
};

TEST_F(CardForm, ShowsTheCardOfTheMessage) {
  std::vector<std::string> lines = kMeier;
  lines.push_back("ST 1");
  open(card_message(lines));
  ASSERT_NE(item(kCompany), nullptr);  // BCARD1
  EXPECT_EQ(text_of(host.frame()), "Visitenkarte - Hans Meier");
  // The reader keeps all that follows "From:", name and brackets included. The bare address comes
  // from the WM_F_EXTRACTADDRESS step that the request list below expects.
  EXPECT_EQ(text_of(item(kFrom)), "ann@example.org");
  // The header has two blanks after its colon, and neither is shown.
  EXPECT_EQ(text_of(item(kDate)), "Mon, 2 Jun 2025 10:00:00 +0200");
  // clang-format off
  const std::pair<int, const char*> shown[] = {
      {kName, "Hans Meier"},   {kOrganisation, "ACME GmbH"}, {kEmail, "hans@acme.example"},
      {kAddress1, "Hauptstr. 1\r\n12345 Stadt"}, {kAddress2, "Postfach 7\r\n12346 Stadt"},
      {kPhone, "+49 30 1234"}, {kFax, "+49 30 1235"},        {kNotes, "Nur vormittags"},
  };
  // clang-format on
  for (const auto& [id, text] : shown) EXPECT_EQ(text_of(item(id)), text) << id;

  // Read, closed, reduced; the host dresses the form last.
  std::vector<unsigned> codes;
  // Repeats in a row collapse into one entry, so the list shows the order of the phases however
  // many lines were read.
  for (const FormRequest& request : host.requests)
    if (codes.empty() || codes.back() != request.message) codes.push_back(request.message);
  // The comparison is exact: an additional request, or a message closed before its sender was
  // reduced, fails here.
  EXPECT_EQ(codes, (std::vector<unsigned>{WM_F_OPENMESSAGE, WM_F_READMESSAGELINE, WM_F_EXTRACTADDRESS,
                                          WM_F_CLOSEMESSAGE, WM_F_PREPAREDIALOG}));
  // Nine card lines, the eight of kMeier and the ST line, plus the seven of card_message make 16
  // reads.
  EXPECT_EQ(host.requests_of(WM_F_READMESSAGELINE).size(), lines.size() + 7);  // none after the end marker
  EXPECT_EQ(host.requests_of(WM_F_READMESSAGELINE).at(0)->wparam, 256u);
  EXPECT_EQ(host.requests_of(WM_F_PREPAREDIALOG).at(0)->wparam, 1u);
  std::vector<std::string> labels;
  for (const PlaceholderButton& button : host.placeholders) labels.push_back(button.label);
  // The literals are split behind the escape because a hex escape takes every hex digit that
  // follows, and the "c" of "chste" is one. The same goes for the "b" of "buch" below, while the
  // "g" after \xFC needs no split.
  EXPECT_EQ(labels, (std::vector<std::string>{"Vorherige",
                                              "N\xE4"
                                              "chste"}));
  EXPECT_EQ(text_of(item(kAddToBook)),
            "Zum &Adre\xDF"
            "buch hinzuf\xFCgen...");
  // A window class may hold a system colour index plus one in place of a brush handle; the form's
  // class must hold that value and not a brush.
  EXPECT_EQ(GetClassLongPtrA(host.form(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
}

TEST_F(CardForm, StyleChoosesTheTemplate) {
  struct Case {
    const char* style_line;
    WORD created;
    int picture;
    bool has_fax;
  };
  // A card without ST gets the same template as ST 0, and the key is accepted in lower case. For 7
  // and -1 there is no template, so init has to return 0.
  const Case cases[] = {
      {nullptr, 1, kPerson, true}, {"ST 0", 1, kPerson, true}, {"st 1", 1, kCompany, true},
      {"ST 2", 1, kGlobe, false},  {"ST 7", 0, 0, false},      {"ST -1", 0, 0, false},
  };
  for (const Case& c : cases) {
    // A host for each row keeps the windows and requests of one style out of the counts of the
    // next.
    FormHost row;
    ASSERT_TRUE(row.load("cardra32.dll"));
    row.script.message_lines = meier_message(c.style_line);
    const std::string where = c.style_line ? c.style_line : "no ST";
    ASSERT_EQ(row.init(0x0100, 1, nullptr), c.created) << where;
    if (!c.created) {
      // A refused form must leave nothing behind: no child window in the frame, and no request to
      // dress a dialog that does not exist.
      EXPECT_EQ(row.frame_children(), 0u) << where;
      EXPECT_TRUE(row.requests_of(WM_F_PREPAREDIALOG).empty());
      continue;
    }
    // All three pictures are looked up for each style, so a wrong template is noticed both by the
    // picture it lacks and by the one it has too many.
    for (int picture : {int(kPerson), int(kCompany), int(kGlobe)})
      EXPECT_EQ(GetDlgItem(row.form(), picture) != nullptr, picture == c.picture) << where << " " << picture;
    EXPECT_EQ(GetDlgItem(row.form(), kFax) != nullptr, c.has_fax) << where;
  }
}

TEST_F(CardForm, MessagesWithoutACardShowAnEmptyCard) {
  // The first message has card lines but no begin marker, so neither its name nor its ST 2 may
  // count. The second has no lines at all. Both must still give a form, with style 0.
  const std::vector<std::vector<std::string>> messages = {
      {"From: Ann Lee <ann@example.org>", "", "NA no marker before me", "ST 2"},
      {},
  };
  for (const auto& lines : messages) {
    FormHost row;
    ASSERT_TRUE(row.load("cardra32.dll"));
    row.script.message_lines = lines;
    ASSERT_EQ(row.init(0x0100, 1, nullptr), 1);
    row.open();
    EXPECT_NE(GetDlgItem(row.form(), kPerson), nullptr);  // BCARD0
    EXPECT_EQ(text_of(GetDlgItem(row.form(), kName)), "");
    // The caption's fixed part stays, with its trailing blank, when there is no name to follow it.
    EXPECT_EQ(text_of(row.frame()), "Visitenkarte - ");
  }
}

TEST_F(CardForm, ASecondMessageShowsNothingOfTheFirst) {
  open(meier_message());
  // The first form is closed before the second message is read, as when one card is viewed after
  // another. Card data the DLL kept between the two would show up in the checks below.
  EXPECT_TRUE(host.close());
  FormHost next;
  ASSERT_TRUE(next.load("cardra32.dll"));
  next.script.message_lines = card_message({"NA Erika Muster"}, "From: nobody");
  ASSERT_EQ(next.init(0x0100, 1, nullptr), 1);
  next.open();
  EXPECT_EQ(text_of(GetDlgItem(next.form(), kName)), "Erika Muster");
  // The second card has only a name, so any text in these fields could only come from Meier's
  // card.
  for (int id : {int(kOrganisation), int(kEmail), int(kAddress1), int(kAddress2), int(kPhone), int(kFax), int(kNotes)})
    EXPECT_EQ(text_of(GetDlgItem(next.form(), id)), "") << id;
  // The date is a header line that card_message gives to both messages, so here the same text is
  // right.
  EXPECT_EQ(text_of(GetDlgItem(next.form(), kDate)), "Mon, 2 Jun 2025 10:00:00 +0200");
  EXPECT_EQ(text_of(GetDlgItem(next.form(), kFrom)), " nobody");  // no address in it: kept as read
}

TEST_F(CardForm, UnopenedMessageBeepsAndReadsNothing) {
  // Set before open, since init already asks for the message.
  host.script.open_message_result = 0;
  // open itself asserts that init returns 1: a message that cannot be opened still gives a form,
  // only an empty one.
  open(meier_message());
  EXPECT_EQ(host.beeps, 1);
  EXPECT_TRUE(host.requests_of(WM_F_READMESSAGELINE).empty());
  // Close belongs to a successful open, so it must not be requested here either.
  EXPECT_TRUE(host.requests_of(WM_F_CLOSEMESSAGE).empty());
  EXPECT_EQ(text_of(item(kName)), "");
}

TEST_F(CardForm, AddressBookEntry) {
  host.script.address_book = "Kunden";
  open(meier_message());
  click(item(kAddToBook));
  // The two address blocks change places on their way into the book: what the form shows in
  // kAddress1 goes to ABF_ADDRESS2 and the other way round. The key is the last name with the
  // first name's initial.
  const std::vector<std::pair<unsigned, std::string>> expected = {
      {ABF_NAME, "Hans Meier"},
      {ABF_ORGANISATION, "ACME GmbH"},
      {ABF_ADDRESS1, "Postfach 7\r\n12346 Stadt"},   // the second block
      {ABF_ADDRESS2, "Hauptstr. 1\r\n12345 Stadt"},  // the first
      {ABF_PHONE, "+49 30 1234"},
      {ABF_FAX, "+49 30 1235"},
      {ABF_EMAIL, "hans@acme.example"},
      {ABF_NOTES, "Nur vormittags"},
      {ABF_KEY, "MeierH"},
  };
  // Comparing the vectors checks the order and the number of the fields as well as their values:
  // nine, with the key last.
  EXPECT_EQ(host.abook_fields, expected);
  ASSERT_EQ(host.requests_of(WM_F_SELECTADDRESSBOOK).size(), 1u);
  EXPECT_EQ(host.requests_of(WM_F_SELECTADDRESSBOOK)[0]->wparam, 1u);
  ASSERT_EQ(host.requests_of(WM_F_ABOOKSAVE).size(), 1u);
  // The save names the book that the selection request returned.
  EXPECT_EQ(host.requests_of(WM_F_ABOOKSAVE)[0]->text, "Kunden");
  EXPECT_EQ(host.requests_of(WM_F_ABOOKEND).size(), 1u);
  EXPECT_EQ(host.beeps, 0);
}

TEST_F(CardForm, AddressBookRefusals) {
  struct Case {
    const char* book;
    int begin_result, save_result;
    size_t begins, fields, saves, ends;
    int beeps;
  };
  // After the book come the two scripted results, then the expected numbers of begins, fields,
  // saves, ends and beeps. The rule behind them: an end follows only a successful begin, and then
  // it follows even when the save fails. Giving up before the save makes no beep.
  const Case cases[] = {
      {"", 1, 1, 0, 0, 0, 0, 0},        // no book chosen
      {"Kunden", 0, 1, 1, 0, 0, 0, 0},  // the host cannot begin an entry
      {"Kunden", 1, 0, 1, 9, 1, 1, 1},  // not stored: a beep, and the entry is still ended
      {"Kunden", 1, 2, 1, 9, 1, 1, 1},  // anything but 1 is not stored
  };
  for (const Case& c : cases) {
    FormHost row;
    ASSERT_TRUE(row.load("cardra32.dll"));
    row.script.address_book = c.book;
    row.script.abook_begin_result = c.begin_result;
    row.script.abook_save_result = c.save_result;
    row.script.message_lines = meier_message();
    ASSERT_EQ(row.init(0x0100, 1, nullptr), 1);
    // The form is clicked right after init, without the open step, and the button must already
    // work.
    SendMessageA(GetDlgItem(row.form(), kAddToBook), BM_CLICK, 0, 0);
    const std::string where =
        std::string(c.book) + " " + std::to_string(c.begin_result) + std::to_string(c.save_result);
    EXPECT_EQ(row.requests_of(WM_F_ABOOKBEGIN).size(), c.begins) << where;
    EXPECT_EQ(row.abook_fields.size(), c.fields) << where;
    EXPECT_EQ(row.requests_of(WM_F_ABOOKSAVE).size(), c.saves) << where;
    EXPECT_EQ(row.requests_of(WM_F_ABOOKEND).size(), c.ends) << where;
    EXPECT_EQ(row.beeps, c.beeps) << where;
  }
}

TEST_F(CardForm, HostButtonsAndCancel) {
  open(meier_message());
  // Three clicks in a mixed order show that each button sends its own request and that one can be
  // used again.
  click(host.placeholder_button(kNext));
  click(host.placeholder_button(kPrevious));
  click(host.placeholder_button(kNext));
  std::vector<unsigned> posted;
  // Only the two navigation requests are picked out, so those from reading the message do not
  // matter here.
  for (const FormRequest& request : host.requests)
    if (request.message == WM_F_NEXTMESSAGE || request.message == WM_F_PREVMESSAGE) posted.push_back(request.message);
  EXPECT_EQ(posted, (std::vector<unsigned>{WM_F_NEXTMESSAGE, WM_F_PREVMESSAGE, WM_F_NEXTMESSAGE}));
  SendMessageA(host.form(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  // The frame may need several rounds of messages to go away. The limit of 50 makes a form that
  // does not close fail the check below instead of hanging the test.
  for (int round = 0; round < 50 && host.frame_alive(); ++round) host.pump();
  EXPECT_FALSE(host.frame_alive());
}

// Each picture button shows its own bitmap (1000 + id) from its top left.
TEST_F(CardForm, PictureButtonsDrawTheirBitmaps) {
  struct Case {
    const char* style_line;
    int button;
    POINT sample;
    COLORREF colour;
  };
  // Each sample is a point inside the picture, in the button's coordinates, with a colour that
  // differs between the three bitmaps, so a mixed-up bitmap fails.
  const Case cases[] = {
      {"ST 0", kPerson, {15, 10}, RGB(96, 64, 32)},
      {"ST 1", kCompany, {5, 9}, RGB(96, 96, 96)},
      {"ST 2", kGlobe, {15, 15}, RGB(0, 96, 0)},
  };
  for (const Case& c : cases) {
    FormHost row;
    ASSERT_TRUE(row.load("cardra32.dll"));
    row.script.message_lines = meier_message(c.style_line);
    ASSERT_EQ(row.init(0x0100, 1, nullptr), 1);
    row.open();
    HWND button = GetDlgItem(row.form(), c.button);
    TestDib shot(32, 32);
    shot.grab(button);
    EXPECT_EQ(shot.at(c.sample.x, c.sample.y), c.colour) << c.style_line;
    EXPECT_EQ(shot.at(0, 0), RGB(255, 255, 255)) << c.style_line;  // the bitmap's corner at the button's corner
    // The picture of the whole form is only saved; no check depends on it.
    TestDib form(400, 300);
    form.grab(row.form());
    form.save_for_review(std::string("card-") + c.style_line);
  }
}

// Painted through WM_PRINTCLIENT: the font the specification asks for, and
// where the lines fall (rows with ink), not the pixels of the glyphs.
class StyledText : public CardForm {
 protected:
  // The window name carries the specification, which the control takes apart on creation:
  // "Arial,14,17,x" leaves "x" as its text. The DLL's module handle is passed because the class is
  // looked up under that instance. The caller destroys the control.
  HWND make(const char* spec, int width, int height) {
    return CreateWindowExA(0, "sTXTc", spec, WS_CHILD | WS_VISIBLE, 0, 0, width, height, host.form(), nullptr,
                           host.module(), nullptr);
  }
  struct Ink {
    std::vector<std::pair<int, int>> bands;  // rows [first, last] with ink
    // Started beyond any width and below column 0, so the first ink pixel sets both. With no ink
    // at all right stays -1.
    int left = 1 << 30, right = -1;
  };
  Ink paint(HWND control, int width, int height) {
    TestDib dib(width, height);
    // Red is used neither for the background nor for the text, so a pixel still red afterwards was
    // left out by the control.
    dib.fill(RGB(255, 0, 0));
    SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
    Ink ink;
    for (int y = 0; y < height; ++y) {
      bool row = false;
      for (int x = 0; x < width; ++x) {
        const COLORREF pixel = dib.at(x, y);
        EXPECT_NE(pixel, RGB(255, 0, 0)) << "unpainted at " << x << "," << y;
        // Whatever is not pure white counts as ink, the grey edges of smoothed glyphs included.
        if (pixel == RGB(255, 255, 255)) continue;
        row = true;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
      // A band starts unless the last one ended on the row directly above. Ink in rows 3 to 5 and
      // 20 to 21 gives {3,5} and {20,21}.
      if (row && (ink.bands.empty() || ink.bands.back().second != y - 1)) ink.bands.push_back({y, y});
      if (row) ink.bands.back().second = y;
      // Stops after the first row with a failure; a control that painted nothing would otherwise
      // report each of its thousands of pixels. An earlier failure in the same test also ends the
      // scan after one row.
      if (::testing::Test::HasFailure()) return ink;
    }
    return ink;
  }
  // The distance between lines is measured with the control's own font, so the expected positions
  // hold whatever font the system puts in for the named face.
  int line_height(HWND control) {
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // The DC gets its former font back before it is released, since the control's font is only
    // borrowed.
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return metrics.tmHeight + metrics.tmExternalLeading;
  }
  // Read from the screen so that the expected font heights also hold at other display scalings.
  int pixels_per_inch() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
  }
  void SetUp() override {
    // The base loads the DLL first; only then can a form be opened, which is needed as the parent
    // of the controls under test.
    CardForm::SetUp();
    open(meier_message());
  }
};

TEST_F(StyledText, FontFromTheSpecification) {
  struct Case {
    const char* spec;
    const char* face;
    int points;
    LONG weight;
    BYTE italic, charset, pitch;
  };
  // The flags are sums: 17 is centred and bold, 2 italic, 12 OEM and fixed pitch. The three rows
  // together cover each flag that affects the font.
  const Case cases[] = {
      {"Arial,14,17,x", "Arial", 14, FW_BOLD, 0, ANSI_CHARSET, DEFAULT_PITCH},
      {"Times New Roman,11,2,x", "Times New Roman", 11, FW_NORMAL, 1, ANSI_CHARSET, DEFAULT_PITCH},
      {"Courier New,9,12,x", "Courier New", 9, FW_NORMAL, 0, OEM_CHARSET, FIXED_PITCH},
  };
  for (const Case& c : cases) {
    HWND control = make(c.spec, 200, 40);
    LOGFONTA font{};
    // GetObject gives back the values the font was created with, so the face is the requested one
    // even where the system draws with a substitute.
    ASSERT_TRUE(GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font, &font));
    EXPECT_STREQ(font.lfFaceName, c.face);
    // Multiplied before dividing: 14 points at 96 pixels per inch give 1344 / 72, cut to 18, so a
    // height of -18.
    EXPECT_EQ(font.lfHeight, -(c.points * pixels_per_inch() / 72)) << c.spec;
    EXPECT_EQ(font.lfWeight, c.weight) << c.spec;
    EXPECT_EQ(font.lfItalic, c.italic) << c.spec;
    EXPECT_EQ(font.lfCharSet, c.charset) << c.spec;
    // The two low bits hold the pitch; the bits above them hold the font family, which is not
    // checked.
    EXPECT_EQ(font.lfPitchAndFamily & 3, c.pitch) << c.spec;
    EXPECT_EQ(text_of(control), "x");
    DestroyWindow(control);
  }
  // The card's name: bold Arial at 14 points.
  LOGFONTA name{};
  ASSERT_TRUE(GetObjectA(reinterpret_cast<HFONT>(SendMessageA(item(kName), WM_GETFONT, 0, 0)), sizeof name, &name));
  EXPECT_STREQ(name.lfFaceName, "Arial");
  EXPECT_EQ(name.lfWeight, FW_BOLD);
  // The dialog's font does not replace it.
  EXPECT_NE(SendMessageA(item(kName), WM_GETFONT, 0, 0), SendMessageA(item(kFrom), WM_GETFONT, 0, 0));
}

TEST_F(StyledText, TextAndSpecificationMessages) {
  HWND control = make("Arial,10,0,first", 200, 40);
  const LRESULT font = SendMessageA(control, WM_GETFONT, 0, 0);
  // Setting the window text later takes it as plain text, not as a specification, so the comma
  // stays and nothing is cut off.
  SetWindowTextA(control, "second, with a comma");
  EXPECT_EQ(text_of(control), "second, with a comma");
  EXPECT_EQ(SendMessageA(control, WM_GETFONT, 0, 0), font);  // the text alone changed
  // The specification message replaces font and text together. The fourth comma ends the text, so
  // "ignored" is dropped.
  SendMessageA(control, kSetSpec, 0, reinterpret_cast<LPARAM>("Courier New,20,1,third,ignored"));
  EXPECT_EQ(text_of(control), "third");
  LOGFONTA now{};
  ASSERT_TRUE(GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof now, &now));
  EXPECT_STREQ(now.lfFaceName, "Courier New");
  EXPECT_EQ(now.lfWeight, FW_BOLD);
  EXPECT_EQ(now.lfHeight, -(20 * pixels_per_inch() / 72));
  DestroyWindow(control);
}

TEST_F(StyledText, LinesFallOneLineHeightApart) {
  const int width = 300, height = 150;
  HWND control = make("Arial,12,0,Erste Zeile", width, height);
  // All three kinds of line end occur, and CR LF must not give an empty line of its own. Each line
  // starts with a capital, whose ink closes the gap under the dot of an "i", so a line is one
  // band.
  SetWindowTextA(control, "Erste Zeile\r\nZweite\nDritte\rVierte");
  const int step = line_height(control);
  ASSERT_GT(step, 0);
  const Ink ink = paint(control, width, height);
  ASSERT_EQ(ink.bands.size(), 4u);
  for (size_t i = 0; i < ink.bands.size(); ++i) {
    // Line i must lie in the rows from i * step up to, but not including, (i + 1) * step.
    EXPECT_GE(ink.bands[i].first, static_cast<int>(i) * step) << i;
    EXPECT_LT(ink.bands[i].second, static_cast<int>(i + 1) * step) << i;
  }
  EXPECT_LT(ink.left, 4);  // left-aligned
  DestroyWindow(control);

  // Lines are drawn while they start inside: the third one, cut at the bottom.
  HWND short_one = make("Arial,12,0,", width, step * 2 + step / 2);
  SetWindowTextA(short_one, "a\nb\nc\nd\ne");
  EXPECT_EQ(paint(short_one, width, step * 2 + step / 2).bands.size(), 3u);
  DestroyWindow(short_one);
}

TEST_F(StyledText, AlignmentTable) {
  const int width = 300, height = 90;
  struct Case {
    const char* spec;
    int where;  // -1 left, 0 centre, 1 right
    bool vertical_centre;
  };
  // 16 centres, 64 aligns right, and 48 adds the single vertically centred line to the centring.
  const Case cases[] = {
      {"Arial,12,0,Mitte", -1, false},
      {"Arial,12,16,Mitte", 0, false},
      {"Arial,12,64,Mitte", 1, false},
      {"Arial,12,48,Mitte\nzweite", 0, true},
  };
  for (const Case& c : cases) {
    HWND control = make(c.spec, width, height);
    const int step = line_height(control);
    const Ink ink = paint(control, width, height);
    // In the last row this also shows that "zweite" is not drawn.
    ASSERT_EQ(ink.bands.size(), 1u) << c.spec;
    if (c.where < 0) {
      EXPECT_LT(ink.left, 4) << c.spec;
    } else if (c.where == 0) {
      // The few pixels of tolerance are for the blank margins that glyphs have on either side.
      EXPECT_NEAR((ink.left + ink.right) / 2, width / 2, 4) << c.spec;
    } else {
      EXPECT_GT(ink.right, width - 5) << c.spec;
    }
    if (c.vertical_centre) {
      // With a step of 18 the line's box covers rows 36 to 53 of the 90.
      EXPECT_GE(ink.bands[0].first, (height - step) / 2) << c.spec;
      EXPECT_LT(ink.bands[0].second, (height + step) / 2) << c.spec;
    } else {
      EXPECT_LT(ink.bands[0].second, step) << c.spec;
    }
    DestroyWindow(control);
  }
}

TEST_F(CardForm, Ctl3dPresentOrDisabled) {
  const char* expect = std::getenv("CARDRA32_EXPECT_CTL3D");
  // Unset, or any value other than "0", means that CTL3D32 is expected.
  const bool expected = !(expect && std::string(expect) == "0");
  open(meier_message());
  // GetModuleHandle finds only modules already loaded and loads none itself, so the answer is
  // about what the form did.
  EXPECT_EQ(GetModuleHandleA("ctl3d32.dll") != nullptr, expected);
  EXPECT_TRUE(host.message_boxes.empty());  // "c3ex is NULL" only for a CTL3D32 without the call
  EXPECT_EQ(text_of(item(kName)), "Hans Meier");
  EXPECT_TRUE(IsWindowVisible(host.form()));
}

TEST_F(CardForm, BadMessagesGiveClearResults) {
  // A megabyte of card: lines the host cuts to its buffer, and a name with a NUL inside.
  std::vector<std::string> lines = {"NA Hans" + std::string(1, '\0') + "Meier", "OR " + std::string(1 << 20, 'o')};
  // Many lines with the same key: each replaces the notes before it, so the last one decides.
  for (int i = 0; i < 4096; ++i) lines.push_back("NO " + std::string(250, static_cast<char>('a' + i % 26)));
  // Placed behind all the bulk, so the address shows that reading went on to the end of the card.
  lines.push_back("AD ann@example.org");
  open(card_message(lines));
  EXPECT_EQ(text_of(item(kName)), "Hans");
  EXPECT_EQ(text_of(item(kOrganisation)), std::string(79, 'o'));
  // 4095 % 26 is 13, so the last line consists of "n", cut to 99 characters.
  EXPECT_EQ(text_of(item(kNotes)), std::string(99, 'a' + 4095 % 26));
  EXPECT_EQ(text_of(item(kEmail)), "ann@example.org");
  EXPECT_EQ(host.requests_of(WM_F_CLOSEMESSAGE).size(), 1u);
}

TEST_F(CardForm, ExportsAndTheStyledTextClass) {
  // Looked up by plain name, so an export with a decorated name would not be found.
  for (const char* name : {"FORMINIT", "FormProc", "WEP", "enum_children", "stxt_proc"})
    EXPECT_NE(GetProcAddress(host.module(), name), nullptr) << name;
  WNDCLASSA info{};
  ASSERT_TRUE(GetClassInfoA(host.module(), "sTXTc", &info));
  // Both styles repaint the whole control when its size changes, which centred and right-aligned
  // lines need.
  EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(info.cbWndExtra, 4);
  // The class must use the exported function itself and not a wrapper with another address.
  EXPECT_EQ(reinterpret_cast<void*>(info.lpfnWndProc),
            reinterpret_cast<void*>(GetProcAddress(host.module(), "stxt_proc")));
}

}  // namespace
