#pragma once
// Interface widgets as plain scene data: the app draws them, and the engine routes pointer
// events to them (so tests and autoplayers click them through the input layer, headless).
// Layout: a RectTransform places an object's rectangle inside its parent's rectangle (the
// screen for a Canvas) by anchors, pivot, anchored position and size, in reference pixels
// scaled by the canvas (reference 1280x720, matched on height).
#include <functional>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"

namespace eng {

class InputState;
class Scene;

struct Rect {
    Vector2 min{0.f}, size{0.f};
    bool Contains(const Vector2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    Vector2 center() const { return min + size * 0.5f; }
};

class Canvas : public Component {
public:
    Vector2 referenceResolution{1280.f, 720.f};
    int sortingOrder = 0;
    // Screen pixels per reference pixel (ui::ReferenceScale of the reference resolution).
    float ScaleFactor() const;
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.f};   // reference pixels from the anchor point to the pivot
    Vector2 sizeDelta{100.f, 100.f}; // reference pixels (added to the anchors' span)
    // An on-screen control's extra size (the player's touch-size setting, 0.6..1.6): multiplies
    // this rectangle's size and its offset from the anchor, and everything inside it, on top of
    // the canvas scale. Layouts keep writing sizeDelta and anchoredPosition as built.
    float controlScale = 1.f;

    RectTransform& Anchor(Vector2 a) {
        anchorMin = anchorMax = a;
        return *this;
    }
    RectTransform& Stretch() {
        anchorMin = {0.f, 0.f};
        anchorMax = {1.f, 1.f};
        sizeDelta = {0.f, 0.f};
        return *this;
    }
    RectTransform& Pos(Vector2 p) {
        anchoredPosition = p;
        return *this;
    }
    RectTransform& Size(Vector2 s) {
        sizeDelta = s;
        return *this;
    }
    RectTransform& Pivot(Vector2 p) {
        pivot = p;
        return *this;
    }

    // The rectangle on screen (pixels, origin bottom-left).
    Rect ScreenRect() const;
    // controlScale of this rectangle times its ancestors'.
    float ControlScale() const;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
public:
    std::string text;
    int fontSize = 24; // reference pixels
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool raycastTarget = true;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
    std::string sprite; // texture name made at start-up; empty draws a plain colour
    Color color = Color::White();
    bool filled = false; // when set, fillAmount crops the image along fillMethod
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.f; // 0..1
    bool raycastTarget = true;
};

class Button : public Component {
public:
    bool interactable = true;
    void AddListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    // Calls the listeners as a tap would.
    void Click();
    bool pressed() const { return m_pressed; }
    size_t listenerCount() const { return m_listeners.size(); }

private:
    friend void ui_SetPressed(Button&, bool);
    std::vector<std::function<void()>> m_listeners;
    bool m_pressed = false;
};

// Pointer-down and pointer-up events on a widget (held buttons such as accelerate or shoot).
class PointerEvents : public Component {
public:
    std::vector<std::function<void()>> onPointerDown;
    std::vector<std::function<void()>> onPointerUp;
    bool held() const { return m_held; }

private:
    friend void ui_SetHeld(PointerEvents&, bool);
    bool m_held = false;
};

class Slider : public Component {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    bool interactable = true; // false: a read-only bar (drawn without a knob, not dragged)
    std::vector<std::function<void(float)>> onValueChanged;
    float value() const { return m_value; }
    void SetValue(float v); // clamps, rounds when wholeNumbers, notifies on change

private:
    float m_value = 0.f;
};

class InputField : public Component {
public:
    std::string text;
    int characterLimit = 0; // 0: no limit
    std::vector<std::function<void(const std::string&)>> onEndEdit;
    bool focused() const { return m_focused; }
    void Focus(bool f);
    void Type(const std::string& utf8); // appended while focused, within the limit
    void Backspace();

private:
    bool m_focused = false;
};

// Text drawn in the 3D world at the object's position.
class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::White();
    int fontSize = 32;
    float characterSize = 1.f;
    // A sign that gives way: hidden while a nearer giving-way sign already covers its place on
    // the screen, so a row of far signs never runs together.
    bool giveWay = false;

    // A line is characterSize x fontSize / 10 metres tall in the world.
    float LineHeight() const { return characterSize * static_cast<float>(fontSize) / 10.f; }
};

class Camera;

namespace ui {
// The one layout rule of every interface: the whole reference rectangle fits on the screen. A
// screen as wide as the reference or wider (16:9, a 19.5:9 phone) scales with its height; a
// narrower one (4:3, 800x600) with its width, so that widgets laid out side by side for the
// reference never run into each other or off the edge. Screen pixels per reference pixel.
float ReferenceScale(Vector2 referenceResolution);
// Pointer (mouse button 0 and touches) to widgets; called by the engine each frame after input.
// What each pointer went down on is kept in the input state, so every engine has its own.
void RoutePointerEvents(Scene& scene, InputState& input);
// The topmost raycast target under a screen point, or null.
GameObject* HitTest(Scene& scene, const Vector2& screen);
// Text typed on the keyboard goes to the focused input field.
void TypeText(Scene& scene, const std::string& utf8);
void BackspaceText(Scene& scene);
InputField* FocusedField(Scene& scene);

// The world texts as the camera shows them: each one's screen centre (pixels, origin
// bottom-left), its line height in pixels and the box it takes (its width reckoned at a
// generous 0.62 of the height per character). Texts behind the camera or under 2 px are left
// out, and so is a giving-way text whose box overlaps that of a nearer giving-way text.
struct PlacedTextMesh {
    const TextMesh* text = nullptr;
    Vector2 centre{0.f};
    float size = 0.f;
    Rect box;
};
std::vector<PlacedTextMesh> PlaceTextMeshes(Scene& scene, const Camera& camera, float viewportHeight);
} // namespace ui

} // namespace eng
