#include "engine_interface/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Camera.h"

namespace eng {

// A friend of Button, as is its counterpart below for PointerEvents, so the routing code can write
// a flag that other code can only read.
void ui_SetPressed(Button& b, bool p) {
    b.m_pressed = p;
}
void ui_SetHeld(PointerEvents& e, bool h) {
    e.m_held = h;
}

// Takes the smaller ratio so both dimensions fit. For a 1280x720 reference, 800x600 gives
// min(0.625, 0.833) = 0.625 and 1920x1080 gives 1.5. A zero or negative reference yields 1 instead
// of a division by zero.
float ui::ReferenceScale(Vector2 referenceResolution) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    return std::min(w / referenceResolution.x, h / referenceResolution.y);
}

float Canvas::ScaleFactor() const {
    return ui::ReferenceScale(referenceResolution);
}

Rect RectTransform::ScreenRect() const {
    Rect parentRect{{0.f, 0.f}, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
    float scale = 1.f;
    const Transform* p = transform().parent();
    RectTransform* parentRt = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
    if (parentRt) parentRect = parentRt->ScreenRect();
    if (Canvas* c = gameObject().GetComponentInParent<Canvas>()) scale = c->ScaleFactor();
    if (gameObject().GetComponent<Canvas>()) return parentRect; // a canvas covers the screen
    scale *= ControlScale();
    Vector2 aMin = parentRect.min + parentRect.size * anchorMin;
    Vector2 aMax = parentRect.min + parentRect.size * anchorMax;
    Vector2 size = (aMax - aMin) + sizeDelta * scale;
    Vector2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition * scale;
    return Rect{pivotPos - size * pivot, size};
}

float RectTransform::ControlScale() const {
    float k = controlScale;
    for (const Transform* p = transform().parent(); p; p = p->parent())
        if (const auto* rt = p->gameObject().GetComponent<RectTransform>()) k *= rt->controlScale;
    return k;
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    auto listeners = m_listeners; // a listener may change the list
    for (auto& l : listeners)
        l();
}

void Slider::SetValue(float v) {
    v = Clamp(v, minValue, maxValue);
    if (wholeNumbers) v = Round(v);
    if (v == m_value) return;
    m_value = v;
    for (auto& f : onValueChanged)
        f(v);
}

// Callbacks run only when focus is lost, and a repeated call with the same state does nothing. The
// flag is already cleared when they run.
void InputField::Focus(bool f) {
    if (m_focused == f) return;
    m_focused = f;
    if (!f)
        for (auto& cb : onEndEdit)
            cb(text);
}

void InputField::Type(const std::string& utf8) {
    if (!m_focused) return;
    for (char ch : utf8) {
        if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit) break;
        text.push_back(ch);
    }
}

void InputField::Backspace() {
    if (!m_focused || text.empty()) return;
    // Drop one UTF-8 code point.
    size_t i = text.size() - 1;
    // Continuation bytes have the form 10xxxxxx, so step back to the lead byte. For the pair C3 A9
    // the loop moves from A9 to C3 and both are erased.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    text.erase(i);
}

namespace ui {
namespace {

bool IsRaycastTarget(GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (auto* img = o.GetComponent<Image>(); img && img->isActiveAndEnabled() && img->raycastTarget)
        return true;
    if (auto* txt = o.GetComponent<Text>(); txt && txt->isActiveAndEnabled() && txt->raycastTarget)
        return true;
    if (auto* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled()) return true;
    if (auto* pe = o.GetComponent<PointerEvents>(); pe && pe->isActiveAndEnabled()) return true;
    if (auto* sl = o.GetComponent<Slider>(); sl && sl->isActiveAndEnabled() && sl->interactable) return true;
    if (auto* f = o.GetComponent<InputField>(); f && f->isActiveAndEnabled()) return true;
    return false;
}

// Depth first, with each later match overwriting the earlier one: children win over their parent
// and later siblings over earlier ones. A child is tested even when the point is outside its
// parent's rectangle, while an inactive object hides its whole subtree.
void Walk(GameObject& o, const Vector2& p, GameObject*& hit) {
    if (!o.activeInHierarchy()) return;
    if (auto* rt = o.GetComponent<RectTransform>(); rt && IsRaycastTarget(o) && rt->ScreenRect().Contains(p))
        hit = &o;
    for (Transform* c : o.transform().children())
        Walk(c->gameObject(), p, hit);
}

using PressState = PointerPress;
constexpr int kMousePointer = InputState::kMousePointer;

// Climbs from the object hit to the nearest ancestor, itself included, that has an interactive
// component. This is how a press on a child image or label reaches the button holding it.
GameObject* HandlerObject(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        GameObject& g = t->gameObject();
        if (g.GetComponent<Button>() || g.GetComponent<PointerEvents>() || g.GetComponent<Slider>() ||
            g.GetComponent<InputField>())
            return &g;
    }
    return nullptr;
}

void SliderDrag(Slider& s, const Vector2& p) {
    auto* rt = s.gameObject().GetComponent<RectTransform>();
    if (!rt || !s.interactable) return;
    Rect r = rt->ScreenRect();
    float t = r.size.x > 0.f ? Clamp01((p.x - r.min.x) / r.size.x) : 0.f;
    s.SetValue(s.minValue + (s.maxValue - s.minValue) * t);
}

} // namespace

GameObject* HitTest(Scene& scene, const Vector2& screen) {
    std::vector<Canvas*> canvases = scene.FindObjectsOfType<Canvas>();
    // Ascending order, because the last hit wins: the highest sortingOrder ends up on top. The
    // stable sort keeps canvases of equal order in the sequence they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    GameObject* hit = nullptr;
    for (Canvas* c : canvases) {
        // Nested canvases are walked with their parent.
        if (c->transform().parent() && c->transform().parent()->gameObject().GetComponentInParent<Canvas>())
            continue;
        Walk(c->gameObject(), screen, hit);
    }
    return hit;
}

InputField* FocusedField(Scene& scene) {
    for (InputField* f : scene.FindObjectsOfType<InputField>())
        if (f->focused()) return f;
    return nullptr;
}

void TypeText(Scene& scene, const std::string& utf8) {
    if (InputField* f = FocusedField(scene)) f->Type(utf8);
}

void BackspaceText(Scene& scene) {
    if (InputField* f = FocusedField(scene)) f->Backspace();
}

namespace {

PressState* PressOf(std::vector<PressState>& presses, int pointer) {
    for (auto& p : presses)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

// A press that goes down on a widget (a handler, or a panel that catches the pointer) is the
// interface's: the game does not see it until it ends.
void PointerDown(Scene& scene, InputState& input, int pointer, const Vector2& p) {
    std::vector<PressState>& presses = input.pointerPresses();
    GameObject* hit = HitTest(scene, p);
    input.TakePointer(pointer, hit != nullptr);
    GameObject* target = HandlerObject(hit);
    InputField* focused = FocusedField(scene);
    InputField* field = target ? target->GetComponent<InputField>() : nullptr;
    if (focused && focused != field) focused->Focus(false);
    std::erase_if(presses, [&](const PressState& s) { return s.pointer == pointer; });
    if (!target) return;
    presses.push_back({pointer, Ref<GameObject>(target)});
    if (auto* b = target->GetComponent<Button>(); b && b->interactable) ui_SetPressed(*b, true);
    if (auto* pe = target->GetComponent<PointerEvents>(); pe && pe->isActiveAndEnabled()) {
        ui_SetHeld(*pe, true);
        auto handlers = pe->onPointerDown;
        for (auto& h : handlers)
            h();
    }
    if (auto* s = target->GetComponent<Slider>(); s && s->isActiveAndEnabled()) SliderDrag(*s, p);
    if (field && field->isActiveAndEnabled()) field->Focus(true);
}

// Only sliders follow a held pointer, and the one pressed keeps following it after the pointer
// leaves its rectangle.
void PointerHeld(std::vector<PressState>& presses, int pointer, const Vector2& p) {
    PressState* press = PressOf(presses, pointer);
    if (!press || !press->pressed) return;
    if (auto* s = press->pressed->GetComponent<Slider>(); s && s->isActiveAndEnabled()) SliderDrag(*s, p);
}

void PointerUp(Scene& scene, std::vector<PressState>& presses, int pointer, const Vector2& p) {
    PressState* press = PressOf(presses, pointer);
    if (!press) return;
    // Fetched before the erase, which invalidates `press`. The entry must then be gone before the
    // loop below, or this pointer would count itself as still holding the widget.
    GameObject* target = press->pressed.Get();
    std::erase_if(presses, [&](const PressState& s) { return s.pointer == pointer; });
    if (!target) return;
    // Another pointer still holding the same widget keeps it held.
    bool stillHeld = false;
    for (auto& other : presses)
        stillHeld |= other.pressed.Get() == target;
    // With two fingers on one widget, lifting the first leaves it held and fires nothing;
    // onPointerUp runs when the second lifts.
    if (auto* pe = target->GetComponent<PointerEvents>(); pe && !stillHeld) {
        ui_SetHeld(*pe, false);
        auto handlers = pe->onPointerUp;
        for (auto& h : handlers)
            h();
    }
    if (auto* b = target->GetComponent<Button>()) {
        // Cleared before Click, so listeners see the button released unless another pointer holds
        // it. Sliding off before release cancels the click, and Click itself checks interactable.
        if (!stillHeld) ui_SetPressed(*b, false);
        // A click: released over the same button it went down on.
        if (HandlerObject(HitTest(scene, p)) == target) b->Click();
    }
}

} // namespace

void RoutePointerEvents(Scene& scene, InputState& input) {
    std::vector<PressState>& presses = input.pointerPresses();
    const std::vector<Touch>& touches = input.allTouches();
    const InputState::ButtonEdges mouse = input.AllMouseButton0();
    // Every finger is a pointer of its own, so one can hold the stick while another presses a
    // button. The mouse counts only while no finger is down (the window also reports the first
    // finger as the mouse).
    bool any = !touches.empty() || mouse.held || mouse.down || mouse.up || !presses.empty();
    if (!any) return;
    Vector2 p = input.mousePosition();
    if (!touches.empty()) {
        // The mouse the first finger drives is the interface's when that finger's press is.
        if (mouse.down) input.TakePointer(kMousePointer, HitTest(scene, p) != nullptr);
        if (PressOf(presses, kMousePointer))
            std::erase_if(presses, [](const PressState& s) { return s.pointer == kMousePointer; });
        for (const Touch& t : touches) {
            if (t.phase == TouchPhase::Began)
                PointerDown(scene, input, t.fingerId, t.position);
            else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
                PointerUp(scene, presses, t.fingerId, t.position);
            else
                PointerHeld(presses, t.fingerId, t.position);
        }
        return;
    }
    if (mouse.down)
        PointerDown(scene, input, kMousePointer, p);
    else if (mouse.held)
        PointerHeld(presses, kMousePointer, p);
    if (mouse.up) PointerUp(scene, presses, kMousePointer, p);
}

} // namespace ui
std::vector<ui::PlacedTextMesh> ui::PlaceTextMeshes(Scene& scene, const Camera& camera,
                                                    float viewportHeight) {
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * kDeg2Rad);
    struct Seen {
        PlacedTextMesh placed;
        float depth;
    };
    std::vector<Seen> seen;
    for (const auto& obj : scene.objects()) {
        if (obj->IsDestroyed() || !obj->activeInHierarchy()) continue;
        const auto* t = obj->GetComponent<TextMesh>();
        if (!t || !t->isActiveAndEnabled() || t->text.empty()) continue;
        const Vector3 s = camera.WorldToScreenPoint(obj->transform().position());
        if (s.z <= camera.nearClipPlane) continue;
        const float size = std::min(t->LineHeight() / (2.f * s.z * tanHalf) * viewportHeight, 256.f);
        if (size < 2.f) continue;
        const Vector2 half(0.31f * size * static_cast<float>(t->text.size()), 0.5f * size);
        seen.push_back({{t, {s.x, s.y}, size, {Vector2(s.x, s.y) - half, half * 2.f}}, s.z});
    }
    // Nearest first, so a near sign keeps its place and the far ones behind it give way.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const Seen& a, const Seen& b) { return a.depth < b.depth; });
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x && a.min.y < b.min.y + b.size.y &&
               b.min.y < a.min.y + a.size.y;
    };
    std::vector<PlacedTextMesh> placed;
    for (const Seen& s : seen) {
        const bool covered =
            s.placed.text->giveWay && std::any_of(placed.begin(), placed.end(), [&](const PlacedTextMesh& p) {
                return p.text->giveWay && overlaps(p.box, s.placed.box);
            });
        if (!covered) placed.push_back(s.placed);
    }
    return placed;
}

} // namespace eng
