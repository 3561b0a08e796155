#pragma once
// A one-line text entry: a cursor, Ctrl-V paste from the clipboard, Ctrl-Z undo of the last paste and
// a key repeat of its own, read from the key state while the field is rendered. Lengths and the cursor
// count characters; the text is UTF-8.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/gui/AbstractComponent.h"

namespace tavix {

class Font;

class TextField : public AbstractComponent {
public:
    static constexpr int INITIAL_KEY_REPEAT_INTERVAL = 400;
    static constexpr int KEY_REPEAT_INTERVAL = 50;

    TextField(GameContainer& container, std::shared_ptr<Font> font, int x, int y, int width, int height);
    TextField(GameContainer& container, std::shared_ptr<Font> font, int x, int y, int width, int height,
              std::shared_ptr<ComponentListener> listener);

    int getHeight() override { return height; }
    int getWidth() override { return width; }
    int getX() override { return x; }
    int getY() override { return y; }
    /// Only while focused; consumes the keys it handles (see the .cpp) when consuming is on.
    void keyPressed(int key, char16_t c) override;
    void render(GameContainer& container, Graphics& g) override;
    void setFocus(bool focus) override;
    void setLocation(int x, int y) override;

    virtual void deactivate() { setFocus(false); }
    /// Types the text's characters one by one, after remembering the state for undo.
    virtual void doPaste(const std::string& text);
    virtual void doUndo(int oldCursorPos, const std::optional<std::string>& oldText);
    virtual const std::string& getText() const { return value; }
    virtual void recordOldPosition();
    /// None draws no background.
    virtual void setBackgroundColor(std::optional<Color> color) { background = color; }
    /// None draws no border.
    virtual void setBorderColor(std::optional<Color> color) { border = color; }
    virtual void setConsumeEvents(bool on) { consume = on; }
    virtual void setCursorPos(int pos);
    virtual void setCursorVisible(bool visible) { visibleCursor = visible; }
    /// Cuts a longer text and pulls the cursor back.
    virtual void setMaxLength(int length);
    /// The cursor stays where it was unless the new text is shorter.
    virtual void setText(const std::string& text);
    virtual void setTextColor(const Color& color) { text = color; }

    int getCursorPos() const { return cursorPos; }

private:
    int length() const;

    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    int maxCharacter = 10000;
    std::string value;
    std::shared_ptr<Font> font;
    std::optional<Color> border = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Color text{1.0f, 1.0f, 1.0f, 1.0f};
    std::optional<Color> background = Color(0.0f, 0.0f, 0.0f, 0.5f);
    int cursorPos = 0;
    bool visibleCursor = true;
    int lastKey = -1;
    char16_t lastChar = 0;
    int64_t repeatTimer = 0;
    std::optional<std::string> oldText;
    int oldCursorPos = 0;
    bool consume = true;
};

}  // namespace tavix
