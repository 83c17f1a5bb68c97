// A static text that behaves as a hyperlink: underlined, blue until it has been opened and purple
// after, a hand cursor, and a click that opens its target with the shell.
#pragma once

#include <string>

#include "platform/ui/Controls.h"

class CStaticLink : public ui::CStatic {
public:
    static constexpr ui::COLORREF kUnvisited = ui::RGB(0, 0, 255);
    static constexpr ui::COLORREF kVisited = ui::RGB(128, 0, 128);

    explicit CStaticLink(bool deleteOnDestroy = false);
    ~CStaticLink() override;

    // The target; when empty, a click opens the string resource of the control's id, else its text.
    std::string m_link;

    ui::COLORREF GetLinkColor() const { return m_color; }

    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    void OnLButtonDown(ui::UINT flags, ui::CPoint point) override;

private:
    ui::COLORREF m_color = kUnvisited;
    bool m_deleteOnDestroy;
};

// A picture static that draws its picture with magenta (255, 0, 255) left transparent.
class CTransparentImage : public ui::CStatic {
public:
    static constexpr ui::COLORREF kTransparent = ui::RGB(255, 0, 255);
    ~CTransparentImage() override;
    void PreSubclassWindow() override;
};
