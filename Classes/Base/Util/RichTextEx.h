#pragma once
#include <functional>
#include <string>

#include "engine/ui/RichText.h"

// Multi-coloured text: "#d" marks switch the colour, one element per
// character, optional centring, typewriter and line-fade reveals.
class RichTextEx : public engine::ui::RichText {
public:
    static RichTextEx* create(float fontSize, int horizontalAlignment, int verticalAlignment, int colorKind);
    static RichTextEx* create(float fontSize, const std::string& fontName, int horizontalAlignment,
                              int verticalAlignment, int colorKind);
    using engine::ui::RichText::init;
    bool init(float fontSize, const std::string& fontName, int horizontalAlignment, int verticalAlignment,
              int colorKind);

    void setTextEx(const std::string& text);
    // Mode 1 typewriter, mode 2 line fade; call after setTextEx.
    void runTextAction(const std::function<void()>& callback, int mode);
    void stopTextAction();
    void textWordSound();
    void textActionOver();

    virtual bool getIsTextActionOver() const;
    virtual void setIsTextActionOver(bool over);

    static constexpr int kTextActionTag = 1;

protected:
    RichTextEx() = default;
    // A resize must not rebuild the characters, or running reveals would be lost.
    void adaptRenderers() override;
    void formatRenderers() override { formarRenderers(); }
    virtual void formarRenderers();

private:
    void runTypewriter();
    void runLineFade();

    std::string _fontName = "Thonburi";
    float _fontSize = 10;
    int _colorKind = 0;
    bool _isTextActionOver = false;
    std::function<void()> _callback;
    int _horizontalAlignment = 0;
    int _verticalAlignment = 0;
};
