/*
 * Keeps each control's tooltip text as given and hands the control's widget a rich-text form of
 * it. ToRichText lets a few tags through and escapes the rest, so that Qt shows stray markup as
 * plain text.
 */
#include "platform/ui/ToolTip.h"

#include <QtWidgets/QWidget>

#include <cstdio>
#include <cstdlib>

#include "platform/ui/Detail.h"
#include "platform/ui/Wnd.h"

namespace ui {

bool CPPToolTip::Create(CWnd* parent, bool balloon) {
    m_parent = parent;
    m_balloon = balloon;
    return parent != nullptr;
}

// Adding a control again replaces its text. Without a window the text is only stored, and the
// widget's tooltip is not set by this call.
void CPPToolTip::AddTool(CWnd* control, const std::string& text) {
    if (!control) return;
    m_texts[control] = text;
    if (QWidget* w = control->GetSafeHwnd()) w->setToolTip(detail::Q(ToRichText(text)));
}

void CPPToolTip::RemoveTool(CWnd* control) {
    m_texts.erase(control);
    if (control && control->GetSafeHwnd()) control->GetSafeHwnd()->setToolTip(QString());
}

std::string CPPToolTip::GetToolText(const CWnd* control) const {
    const auto it = m_texts.find(control);
    return it == m_texts.end() ? std::string() : it->second;
}

namespace {

void Escape(char c, std::string& out) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\n': out += "<br>"; break;
    // Dropped, so that "\r\n" gives one line break.
    case '\r': break;
    default: out += c;
    }
}

// "0xBBGGRR" (or decimal) to "#rrggbb"; false for anything else.
bool ColourOf(const std::string& value, std::string& html) {
    if (value.empty()) return false;
    char* end = nullptr;
    // Base 0 reads a 0x prefix as hexadecimal and a leading 0 as octal. `*end` rejects trailing
    // characters, as in "0xFFz".
    const unsigned long c = std::strtoul(value.c_str(), &end, 0);
    if (!end || *end || c > 0xffffff) return false;
    char text[8];
    // Red is the low byte: 0x102030 becomes #302010. The limit above keeps the text at seven
    // characters plus the terminator.
    std::snprintf(text, sizeof text, "#%02lx%02lx%02lx", c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
    html = text;
    return true;
}

}  // namespace

std::string CPPToolTip::ToRichText(const std::string& text) {
    // <ct=0xBBGGRR> ... </ct> colour the text; <b>, <i>, <u> and <br> pass; everything else is text.
    std::string out = "<qt>";
    size_t i = 0;
    // Each pass consumes one known tag or one character. In "1 < 2 <b>" the first '<' pairs with
    // the only '>', giving the unknown tag " 2 <b"; just that '<' is escaped, and the scan still
    // finds <b> later.
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                std::string html;
                // A colour that cannot be read falls through, and the tag appears as text.
                if (tag.rfind("ct=", 0) == 0 && ColourOf(tag.substr(3), html)) {
                    out += "<span style=\"color:" + html + "\">";
                    i = close + 1;
                    continue;
                }
                if (tag == "/ct") {
                    out += "</span>";
                    i = close + 1;
                    continue;
                }
                // Compared exactly: "<B>" or a tag with attributes is shown as text.
                if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "u" || tag == "/u" ||
                    tag == "br" || tag == "br/") {
                    out += "<" + tag + ">";
                    i = close + 1;
                    continue;
                }
            }
        }
        Escape(text[i], out);
        ++i;
    }
    out += "</qt>";
    return out;
}

}  // namespace ui
