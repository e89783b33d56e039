// Runs the tokenizer over a document as the parser would and writes the
// token stream as text, for tables of cases:
//   'text'            a text token (non-ASCII as \uXXXX)
//   'text'@0,1        with the source position of every character
//   <75 85:BORDER=""/1>   a tag: symbol, then symbol:name="value"/number
//   <15 h2>           a heading tag with its level
//   s'..' s218 t'..' t107 ...  tokens of the SCRIPT and TEXTAREA readers
//   !message          the parse ended with an EParseError
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "htmlengine/tokenizer.h"

namespace htmlengine::testing {

class FakeTokenizerHost : public TTokenizerHost {
 public:
  int32_t innermost = 1252, document = 1252;
  int progressStart = -1;
  std::vector<std::pair<std::string, int32_t>> ids;
  std::vector<int> progress;
  std::function<std::string(const std::string&, const std::vector<std::string>&)> include;

  int32_t InnermostCodePage() override { return innermost; }
  int32_t DocumentCodePage() override { return document; }
  void AddID(const std::string& id, int32_t pos) override { ids.emplace_back(id, pos); }
  int ProgressStart() override { return progressStart; }
  void OnProgress(int stage, int percent) override {
    // Keeps the percentages of stage 1; other stages leave no trace.
    if (stage == 1) progress.push_back(percent);
  }
  // Include calls the function without a check, and an empty std::function throws, so this answer
  // has to be asked first.
  bool HasInclude() override { return static_cast<bool>(include); }
  std::string Include(const std::string& command, std::vector<std::string> params) override {
    return include(command, params);
  }
};

inline std::string Quote(const TokenObj& t, bool positions) {
  std::string s = "'";
  for (char16_t c : t.Chars()) {
    if (c >= 32 && c < 127) {
      s += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      s += buf;
    }
  }
  s += "'";
  if (positions) {
    // The first index follows "@" and the others a comma, as in 'ab'@6,7; a token without indices
    // gets no "@".
    for (std::size_t i = 0; i < t.Indices().size(); ++i) s += (i ? "," : "@") + std::to_string(t.Indices()[i]);
  }
  return s;
}

inline std::string Bytes(const std::string& v) {
  std::string s;
  for (char c : v) {
    // A plain char may be negative, and 0xE9 would then be widened to ffffffe9 when printed; the
    // unsigned value gives \xe9.
    auto b = static_cast<unsigned char>(c);
    if (b >= 32 && b < 127) {
      s += c;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", b);
      s += buf;
    }
  }
  return s;
}

inline std::string TagText(const THtmlTokenizer& t) {
  std::string s = "<" + std::to_string(t.Sy);
  // Level 0 means the tag is no heading and is left out.
  if (t.HeadingLevel) s += " h" + std::to_string(t.HeadingLevel);
  for (int i = 0; i < t.Attributes.Count(); ++i) {
    const TAttribute& a = t.Attributes[i];
    s += " " + std::to_string(a.Which) + ":" + a.WhichName + "=\"" + Bytes(a.Name) + "\"/" + std::to_string(a.Value);
  }
  return s + ">";
}

// The whole stream; positions adds the source positions of text.
inline std::string TokenStream(THtmlTokenizer& t, bool positions = false) {
  std::string out;
  auto add = [&](const std::string& s) { out += (out.empty() ? "" : " ") + s; };
  try {
    t.Start();
    for (t.Next(); t.Sy != EofSy; t.Next()) {
      if (t.Sy == TextSy) {
        add(Quote(t.Token, positions));
      } else if (t.Sy == ScriptSy) {
        add(TagText(t));
        // Set before the next character is read and cleared once the end tag has been written.
        t.InScript = true;
        t.GetCh();
        // Stops at the end tag or at the end of the document; in the second case no s154 is
        // written.
        for (t.NextScriptToken(); t.Sy != EofSy && t.Sy != ScriptEndSy; t.NextScriptToken())
          add("s" + (t.Sy == TextSy ? Quote(t.Token, positions)
                                    : std::to_string(t.Sy) + (t.Token.Count() ? Quote(t.Token, false) : "")));
        if (t.Sy == ScriptEndSy) add("s154" + Quote(t.Token, false));
        t.InScript = false;
      } else if (t.Sy == TextAreaSy) {
        add(TagText(t));
        for (t.NextTextAreaToken(); t.Sy != EofSy && t.Sy != TextAreaEndSy; t.NextTextAreaToken())
          add("t" + (t.Sy == TextSy ? Quote(t.Token, positions)
                                    : std::to_string(t.Sy) + (t.Token.Count() ? Quote(t.Token, false) : "")));
        if (t.Sy == TextAreaEndSy) {
          // Written as a bare number; the loop below then drops what is left of the end tag up to
          // its ">". A character of 0 is the end of the document and stops it too, so an end tag
          // that is never closed cannot hang the test.
          add("t107");
          while (t.Ch() != '>' && t.Ch() != 0) t.GetCh();
          t.GetChSkipComments();
        }
      } else {
        add(TagText(t));
      }
      // The script and textarea loops may have met the end of the document already; without this
      // the outer loop would call Next again after EofSy.
      if (t.Sy == EofSy) break;
    }
  } catch (const EParseError& e) {
    // What was gathered before the error stays, and the message comes last.
    add(std::string("!") + e.what());
  }
  return out;
}

// The tokenizer lives for this call; ids, progress and the like stay in host for the test to
// check.
inline std::string TokenStream(const std::string& html, FakeTokenizerHost& host, bool positions = false) {
  THtmlTokenizer t(host);
  t.SetDocument(html);
  return TokenStream(t, positions);
}

}  // namespace htmlengine::testing
