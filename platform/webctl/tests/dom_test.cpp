// The stand-in's document object model as the browser host uses it.
#include <gtest/gtest.h>

#include <string>

#include "platform/webctl/document.h"
#include "platform/webctl/text_tools.h"

namespace webctl::standin {
namespace {

std::shared_ptr<DomDocument> Doc(const char16_t* html, const char16_t* url = u"file:///C:/mail/msg.htm") {
  return DomDocument::Parse(url, html);
}

// Returns the first match in document order, or null. The tests use the result without a check, so
// an id missing from the markup crashes the test rather than failing it. Elements that were
// created but not inserted, or were removed, are not found here.
ElementPtr ById(const std::shared_ptr<DomDocument>& doc, const char16_t* id) {
  const auto all = doc->All();
  for (int32_t i = 0; i < all->Length(); ++i)
    if (all->Item(i)->Id() == id) return all->Item(i);
  return nullptr;
}

std::string Str(const Text& t) { return ToUtf8(t); }

// The markup names neither HTML, HEAD nor BODY. The parser supplies them, so they hold indexes 0
// to 2 and P#a starts at 3.
TEST(Dom, AllIsInDocumentOrderAndLive) {
  const auto doc = Doc(u"<p id=a><b id=b>x</b></p><p id=c>y</p>");
  const auto all = doc->All();
  std::string order;
  // Elements added while walking are visited too, as the host's
  // preparation expects of the live collection.
  for (int32_t i = 0; i < all->Length(); ++i) {
    const ElementPtr el = all->Item(i);
    order += Str(el->TagName()) + (el->Id().empty() ? "" : "#" + Str(el->Id())) + " ";
    if (el->Id() == u"b") el->InsertAdjacentHtml(Where::AfterEnd, u"<i id=new>n</i>");
  }
  EXPECT_EQ(order, "HTML HEAD BODY P#a B#b I#new P#c ");
  // An index past the end gives null rather than an error.
  EXPECT_EQ(all->Item(99), nullptr);
  // Rewriting every element keeps the members; removing one does not.
  for (int32_t i = 0; i < all->Length(); ++i) {
    all->Item(i)->SetAttribute(u"title", u"t");
    all->Item(i)->SetStyle(StyleProp::Visibility, u"visible");
  }
  EXPECT_EQ(all->Length(), 7);
  EXPECT_EQ(all->Item(6)->Id(), u"c");
  // Removing I#new closes the gap, so c moves from index 6 to 5 in the same collection object,
  // without a new call to All.
  EXPECT_TRUE(ById(doc, u"new")->RemoveNode(true));
  EXPECT_EQ(all->Length(), 6);
  EXPECT_EQ(all->Item(5)->Id(), u"c");
  EXPECT_EQ(doc->ElementsByTagName(u"p")->Length(), 2);
  EXPECT_EQ(ById(doc, u"a")->Children()->Length(), 1);
}

TEST(Dom, AttributesAsWrittenAndTypedProperties) {
  const auto doc =
      Doc(u"<base target=right><a id=a href=\"../x.htm#top\" target=t name=n>l</a>"
          u"<img id=i src=\"pics/a.gif\" alt=alt><link id=l href=s.css>"
          u"<form id=f action=\"mailto:x\"></form><iframe id=fr src=\"f.htm\" name=fn></iframe>"
          u"<meta id=m http-equiv=Refresh content=\"5; URL=x\"><p id=p>x</p>");
  const auto a = ById(doc, u"a");
  // Attribute names match in any case. The as-written flag returns the markup's text, while flag 0
  // returns the address resolved against the document's, as the Href property does.
  EXPECT_EQ(a->GetAttribute(u"HREF", kAttributeAsWritten), u"../x.htm#top");
  EXPECT_EQ(a->GetAttribute(u"href", 0), u"file:///C:/x.htm#top");
  EXPECT_EQ(a->Property(Prop::Href), u"file:///C:/x.htm#top");
  EXPECT_EQ(a->Property(Prop::Target), u"t");
  EXPECT_EQ(a->Property(Prop::Name), u"n");
  // An image answers Href with its resolved src, the same value as Src.
  EXPECT_EQ(ById(doc, u"i")->Property(Prop::Href), u"file:///C:/mail/pics/a.gif");
  EXPECT_EQ(ById(doc, u"i")->Property(Prop::Src), u"file:///C:/mail/pics/a.gif");
  EXPECT_EQ(ById(doc, u"i")->Property(Prop::Alt), u"alt");
  EXPECT_EQ(ById(doc, u"l")->Property(Prop::Href), u"file:///C:/mail/s.css");
  EXPECT_EQ(ById(doc, u"f")->Property(Prop::Action), u"mailto:x");
  // A frame's Src comes back as written, unlike an image's, so f.htm stays relative.
  EXPECT_EQ(ById(doc, u"fr")->Property(Prop::Src), u"f.htm");
  EXPECT_EQ(ById(doc, u"m")->Property(Prop::HttpEquiv), u"Refresh");
  EXPECT_EQ(ById(doc, u"m")->Property(Prop::Content), u"5; URL=x");
  EXPECT_EQ(doc->Find(u"BASE")->Property(Prop::Target), u"right");
  // Kinds without the property have none; an absent attribute reads empty.
  EXPECT_EQ(ById(doc, u"p")->Property(Prop::Href), std::nullopt);
  EXPECT_EQ(ById(doc, u"p")->GetAttribute(u"title", 2), std::nullopt);
  EXPECT_FALSE(ById(doc, u"p")->SetProperty(Prop::Src, u"x"));

  const auto img = ById(doc, u"i");
  // A new attribute keeps the case it was given and goes last, while setting Src rewrites the
  // existing attribute in its place. The markup expected below depends on both.
  EXPECT_TRUE(img->SetAttribute(u"IMG-URL", u"http://h/a.gif"));
  EXPECT_TRUE(img->SetProperty(Prop::Src, u"res://ombrel.dll/blankimg.bmp"));
  EXPECT_TRUE(a->RemoveAttribute(u"NAME"));
  // The return value tells whether there was something to remove, so the second call answers
  // false.
  EXPECT_FALSE(a->RemoveAttribute(u"NAME"));
  EXPECT_EQ(Str(img->OuterHtml()),
            "<IMG id=\"i\" src=\"res://ombrel.dll/blankimg.bmp\" alt=\"alt\" IMG-URL=\"http://h/a.gif\">");
}

TEST(Dom, InsertAdjacentHtmlAtTheFourPlaces) {
  const auto doc = Doc(u"<div id=d><b>x</b></div>");
  const auto d = ById(doc, u"d");
  for (Where w : {Where::BeforeBegin, Where::AfterBegin, Where::BeforeEnd, Where::AfterEnd})
    EXPECT_TRUE(d->InsertAdjacentHtml(w, u"<i>" + std::u16string(1, u'0' + static_cast<int>(w)) + u"</i>"));
  EXPECT_EQ(Str(doc->Body()->InnerHtml()), "<I>0</I><DIV id=\"d\"><I>1</I><B>x</B><I>2</I></DIV><I>3</I>");
  EXPECT_EQ(ParseWhere(u"BEFOREEND"), Where::BeforeEnd);
  EXPECT_EQ(ParseWhere(u"inside"), std::nullopt);
}

TEST(Dom, InsertAdjacentElementMovesAndChecks) {
  const auto doc = Doc(u"<div id=d><b id=b>x</b></div>");
  // A created element belongs to no parent yet. Its id, content and style can all be set before it
  // is inserted.
  const auto p = doc->CreateElement(u"P");
  p->SetId(u"warn");
  p->SetInnerHtml(u"<i>w</i>");
  p->SetStyle(StyleProp::TextAlign, u"center");
  // Success returns the inserted element itself and refusal returns null, which is how the depth
  // test further down notices the limit.
  EXPECT_EQ(doc->Body()->InsertAdjacentElement(Where::BeforeEnd, p), p);
  EXPECT_EQ(Str(doc->Body()->LastChild()->AsElement()->OuterHtml()),
            "<P id=\"warn\" style=\"text-align: center\"><I>w</I></P>");
  // Moving an element takes it from where it was.
  const auto b = ById(doc, u"b");
  EXPECT_EQ(p->InsertAdjacentElement(Where::AfterBegin, b), b);
  EXPECT_EQ(Str(ById(doc, u"d")->InnerHtml()), "");
  // An element never goes inside itself.
  EXPECT_EQ(b->InsertAdjacentElement(Where::BeforeEnd, p), nullptr);
  // CreateElement takes either a bare name or a whole tag with attributes. Text that is neither,
  // such as a name with a space in it, gives null.
  EXPECT_EQ(doc->CreateElement(u"<A NAME=top>")->OuterHtml(), u"<A NAME=\"top\"></A>");
  EXPECT_EQ(doc->CreateElement(u"bad tag"), nullptr);
}

TEST(Dom, NodesNextToTheBodyAndRemoveNode) {
  // The loose text before the first tag becomes a text node and the body's first child, so
  // FirstChild is not always an element.
  const auto doc = Doc(u"lead<p id=a>x</p><span id=s><i>y</i>z</span>");
  const auto body = doc->Body();
  EXPECT_EQ(body->FirstChild()->Kind(), NodeKind::Text);
  EXPECT_EQ(body->LastChild()->AsElement()->Id(), u"s");
  EXPECT_EQ(body->PreviousSibling()->NodeName(), u"HEAD");
  EXPECT_EQ(body->NextSibling(), nullptr);
  EXPECT_TRUE(body->FirstChild()->RemoveNode(true));
  // Removing without deep leaves the children in the node's place.
  EXPECT_TRUE(ById(doc, u"s")->RemoveNode(false));
  EXPECT_EQ(Str(body->InnerHtml()), "<P id=\"a\">x</P><I>y</I>z");
  const auto p = ById(doc, u"a");
  // The test's own pointer keeps the element alive after removal. It then has no parent, so a
  // second removal answers false, yet its markup can still be read.
  EXPECT_TRUE(p->RemoveNode(true));
  EXPECT_FALSE(p->RemoveNode(true));
  EXPECT_EQ(p->ParentElement(), nullptr);
  EXPECT_EQ(Str(p->OuterHtml()), "<P id=\"a\">x</P>");
}

TEST(Dom, TextAndMarkupOfElements) {
  const auto doc = Doc(u"<div id=d>  one <b>two</b>\n three<br>four<p>five</p><script>no</script></div>");
  const auto d = ById(doc, u"d");
  // Runs of white space, line breaks included, shrink to one space and the leading ones vanish. A
  // BR and the start of a paragraph each give a CR LF, and script content is left out.
  EXPECT_EQ(d->InnerText(), u"one two three\r\nfour\r\nfive");
  // The text is taken literally: angle brackets are escaped instead of parsed, and CR LF turns
  // into a BR.
  EXPECT_TRUE(d->SetInnerText(u"a<b>\r\nc"));
  EXPECT_EQ(Str(d->InnerHtml()), "a&lt;b&gt;<BR>c");
  const auto span = doc->CreateElement(u"SPAN");
  span->SetInnerText(u"<x> & \"y\"");
  EXPECT_EQ(span->InnerHtml(), u"&lt;x&gt; &amp; \"y\"");
  span->SetInnerHtml(u"<b>bold</b> &amp; text");
  EXPECT_EQ(span->InnerText(), u"bold & text");
  // An absent title reads as an empty string here, not as nullopt as GetAttribute would give.
  // SetTitle writes the ordinary title attribute.
  EXPECT_EQ(d->Title(), u"");
  d->SetTitle(u"tip");
  EXPECT_EQ(d->GetAttribute(u"title", 2), u"tip");
}

TEST(Dom, TitleFocusAndDocumentParts) {
  const auto doc = Doc(u"<title> The  title </title><p id=p>x");
  // The title is trimmed and its inner spaces collapsed on reading. Setting it replaces the text
  // of the existing TITLE element rather than adding a second one.
  EXPECT_EQ(doc->Title(), u"The title");
  EXPECT_TRUE(doc->SetTitle(u"New"));
  EXPECT_EQ(Str(doc->Find(u"HEAD")->InnerHtml()), "<TITLE>New</TITLE>");
  EXPECT_EQ(doc->ActiveElement(), doc->Body());
  const auto p = ById(doc, u"p");
  EXPECT_TRUE(p->Focus());
  EXPECT_EQ(doc->ActiveElement(), p);
  EXPECT_TRUE(p->Blur());
  EXPECT_EQ(doc->ActiveElement(), doc->Body());
  p->Focus();
  // The focused element leaves the tree without a Blur, and the focus must fall back to the body
  // rather than stay on a detached element.
  p->RemoveNode(true);
  EXPECT_EQ(doc->ActiveElement(), doc->Body());
  EXPECT_EQ(doc->DocumentElement()->TagName(), u"HTML");
  // Without a browser object around it a document navigates nowhere.
  EXPECT_FALSE(doc->SetUrl(u"x.htm"));
  EXPECT_EQ(doc->ElementFromPoint({1, 1}), nullptr);
}

TEST(Dom, InsertionsNeverPassTheDepthBound) {
  const auto doc = Doc(u"<div id=d></div>");
  ElementPtr inner = ById(doc, u"d");
  int added = 0;
  // Twice the bound is more turns than can succeed, so the loop ends through a refused insertion.
  // The count stays below kMaxDepth because the elements around the first DIV already use up
  // levels.
  for (int i = 0; i < 2 * kMaxDepth; ++i) {
    const auto next = doc->CreateElement(u"DIV");
    if (!inner->InsertAdjacentElement(Where::AfterBegin, next)) break;
    inner = next;
    ++added;
  }
  EXPECT_LT(added, kMaxDepth);
  EXPECT_LE(std::dynamic_pointer_cast<DomNode>(inner)->Depth(), kMaxDepth);
  // Markup inserted at the bottom is cut to fit as well.
  std::u16string deep;
  for (int i = 0; i < 50; ++i) deep += u"<b>";
  // The call still reports success when the 50 nested elements do not fit: markup is shortened,
  // whereas a single element that is too deep is refused.
  EXPECT_TRUE(inner->SetInnerHtml(deep + u"x"));
  EXPECT_TRUE(inner->InsertAdjacentHtml(Where::BeforeEnd, deep + u"y"));
  int deepest = 0;
  // The depth is measured over the whole tree from the root, so a node that went too deep is
  // caught wherever the two insertions put it.
  Walk(*doc->root_, [&](const DomNode& n) {
    deepest = std::max(deepest, n.Depth());
    return true;
  });
  EXPECT_LE(deepest, kMaxDepth);
}

}  // namespace
}  // namespace webctl::standin
