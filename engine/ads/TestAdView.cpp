/*
 * Paints the test ad over the game and catches the pointer while it shows. The view keeps no ad
 * state: drawing and input ask the provider's Showing for a fresh snapshot and do nothing without
 * one. CollectOverlayItems queues the view as one draw item and Draw paints it; Raycast answers
 * with the Backdrop or Close object, whose TestAdCloseButton gets the click, and Close passes it
 * to PressClose. HandleTap presses the button directly from a screen point. Rectangles are laid
 * out with y pointing up.
 */
#include "engine/ads/TestAdView.h"

#include <algorithm>
#include <climits>

#include "engine/ads/TestAdCloseButton.h"
#include "engine/ads/TestAdProvider.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputModule.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"

namespace orbis
{

namespace
{
// Proportions of the card and the close button against the screen.
constexpr float CARD_WIDTH_SHARE = 0.84f;
constexpr float CARD_HEIGHT_SHARE = 0.46f;
// This and the next three shares are taken of the shorter screen side, so turning the screen
// leaves those sizes unchanged; the card follows both sides.
constexpr float CLOSE_SIZE_SHARE = 0.11f;
constexpr float CLOSE_MARGIN_SHARE = 0.03f;
constexpr float TITLE_SIZE_SHARE = 0.09f;
constexpr float LINE_SIZE_SHARE = 0.042f;
constexpr float BAR_HEIGHT_SHARE = 0.018f;
// Layouts kept for reuse; the countdown makes a new text every second.
constexpr std::size_t MAX_CACHED_LAYOUTS = 32;

constexpr Color BACKDROP = Color::FromHex(0x101820, 0.94f);
constexpr Color CARD = Color::FromHex(0xF4F1E8);
constexpr Color CARD_EDGE = Color::FromHex(0xE0A030);
constexpr Color INK = Color::FromHex(0x1E2A36);
constexpr Color SOFT_INK = Color::FromHex(0x56616C);
constexpr Color BAR_BACK = Color::FromHex(0xD5D0C4);
constexpr Color BAR_FILL = Color::FromHex(0xE0A030);
constexpr Color CLOSE_BACK = Color::FromHex(0xF4F1E8);
constexpr Color CLOSE_INK = Color::FromHex(0x101820);

Transform::Affine Translation(float x, float y)
{
    Transform::Affine model;
    model.tx = x;
    model.ty = y;
    return model;
}

// Keeps the overlay's layer above every layer the game adds.
int TopLayerId()
{
    // This runs each time the overlay is collected, so a layer the game added since then drops
    // below it again; when the overlay is already last, the order is left alone.
    std::vector<std::string> names = SortingLayers::Names();
    if (names.empty() || names.back() != TestAdView::SORTING_LAYER)
    {
        std::erase(names, std::string(TestAdView::SORTING_LAYER));
        names.emplace_back(TestAdView::SORTING_LAYER);
        SortingLayers::SetOrder(names);
    }
    return SortingLayers::FindId(TestAdView::SORTING_LAYER);
}
} // namespace

// Both modules get this raw pointer, so the destructor must take it back. The provider is not
// owned and must outlive the view.
TestAdView::TestAdView(TestAdProvider& provider) : m_Provider(&provider)
{
    RenderModule::AddDrawSource(this);
    InputModule::AddRaycaster(this, RAYCAST_PRIORITY);
}

TestAdView::~TestAdView()
{
    InputModule::RemoveRaycaster(this);
    RenderModule::RemoveDrawSource(this);
    // The Close object can survive the view, and its handler holds the provider pointer; with
    // OnClick empty a later click is simply taken.
    if (SceneObject* close = m_Close.Get())
    {
        if (auto* button = close->GetComponent<TestAdCloseButton>())
        {
            button->OnClick = nullptr;
        }
    }
}

void TestAdView::EnsureTargets()
{
    // Targets are made at the first raycast during an ad and kept across scene changes. Without an
    // engine or an active scene they are not made, and Raycast then reports no hit.
    if (m_Backdrop.Get() != nullptr && m_Close.Get() != nullptr)
    {
        return;
    }
    if (!Engine::Exists() || SceneManager::Instance().GetActiveScene() == nullptr)
    {
        return;
    }
    SceneObject& root = SceneObject::Create(OBJECT_NAME);
    SceneManager::Instance().DontDestroyOnLoad(root);
    SceneObject& backdrop = SceneObject::Create("Backdrop", &root.GetTransform());
    backdrop.AddComponent<TestAdCloseButton>();
    SceneObject& close = SceneObject::Create("Close", &root.GetTransform());
    // PressClose checks again that an ad shows and can be closed, so a late click does nothing.
    // The backdrop gets no OnClick and just absorbs taps.
    close.AddComponent<TestAdCloseButton>().OnClick = [provider = m_Provider] { provider->PressClose(); };
    m_Backdrop = &backdrop;
    m_Close = &close;
}

std::optional<RaycastHit> TestAdView::Raycast(Vec2 screenPosition)
{
    std::optional<ShowingTestAd> showing = m_Provider->Showing();
    if (!showing)
    {
        return std::nullopt;
    }
    EnsureTargets();
    // Until the button is visible its corner counts as backdrop, so a tap there neither closes the
    // ad nor falls through to the game.
    const bool onClose = showing->CanClose && CloseButtonRect().Contains(screenPosition);
    SceneObject* target = onClose ? m_Close.Get() : m_Backdrop.Get();
    if (target == nullptr)
    {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.Object = target;
    hit.WorldPosition = {screenPosition.x, screenPosition.y, 0.0f};
    return hit;
}

Rect TestAdView::CardRect(float screenWidth, float screenHeight)
{
    // On a 1000 by 2000 screen the card is 840 by 920 with its corner at (80, 540).
    const float width = screenWidth * CARD_WIDTH_SHARE;
    const float height = screenHeight * CARD_HEIGHT_SHARE;
    return {(screenWidth - width) * 0.5f, (screenHeight - height) * 0.5f, width, height};
}

Rect TestAdView::CloseButtonRect(float screenWidth, float screenHeight)
{
    // Top right corner: 1000 by 2000 gives a side of 110, a margin of 30 and a corner at (860,
    // 1860).
    const float side = std::min(screenWidth, screenHeight) * CLOSE_SIZE_SHARE;
    const float margin = std::min(screenWidth, screenHeight) * CLOSE_MARGIN_SHARE;
    return {screenWidth - margin - side, screenHeight - margin - side, side, side};
}

Rect TestAdView::CloseButtonRect()
{
    return CloseButtonRect(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

bool TestAdView::HandleTap(Vec2 screenPoint)
{
    std::optional<ShowingTestAd> showing = m_Provider->Showing();
    if (!showing || !showing->CanClose || !CloseButtonRect().Contains(screenPoint))
    {
        return false;
    }
    return m_Provider->PressClose();
}

std::string TestAdView::FormatLine(const ShowingTestAd& ad)
{
    switch (ad.Format)
    {
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Rewarded:
        return "Rewarded video";
    case AdFormat::AppOpen:
        return "App open";
    }
    return "Ad";
}

std::string TestAdView::CountdownLine(const ShowingTestAd& ad)
{
    const int left = ad.SecondsLeft();
    if (ad.Format == AdFormat::Rewarded)
    {
        if (ad.Rewarded || left == 0)
        {
            return "Reward granted - close the ad";
        }
        return "Reward in " + std::to_string(left) + " s";
    }
    if (left == 0)
    {
        return "Video ended - close the ad";
    }
    return "Video ends in " + std::to_string(left) + " s";
}

void TestAdView::CollectOverlayItems(DrawQueue& queue)
{
    if (!m_Provider->Showing())
    {
        return;
    }
    DrawItem item;
    item.Target = this;
    item.SortingLayerId = TopLayerId();
    item.SortingOrder = INT_MAX;
    queue.Add(item);
}

void TestAdView::DrawText(RenderContext& context, const std::string& text, const Rect& box, float fontSize,
                          bool bold, Color color)
{
    // The separator keeps the parts from running together: "Ad 1" at size 20 and "Ad " at size 120
    // would otherwise start alike. Colour and position are left out, as they are applied when
    // drawing.
    const std::string key = text + '\x1f' + std::to_string(fontSize) + '\x1f' + std::to_string(box.width) +
                            '\x1f' + (bold ? "b" : "r");
    auto found = m_Layouts.find(key);
    if (found == m_Layouts.end())
    {
        if (m_Layouts.size() >= MAX_CACHED_LAYOUTS)
        {
            m_Layouts.clear();
        }
        TextSettings settings;
        settings.Text = text;
        settings.Bold = bold;
        settings.FontSize = fontSize;
        settings.BoxSize = {box.width, box.height};
        settings.Alignment = TextAnchor::MiddleCenter;
        found = m_Layouts.emplace(key, TextLayout::Build(settings)).first;
    }
    TextLayout::Draw(context, found->second, Translation(box.x, box.y), color);
}

void TestAdView::Draw(RenderContext& context)
{
    std::optional<ShowingTestAd> showing = m_Provider->Showing();
    if (!showing)
    {
        return;
    }
    const Rect visible = context.VisibleRect();
    const float width = visible.width;
    const float height = visible.height;
    // FillRect works from this origin, so its rectangles leave the offset out, while DrawText
    // makes its own translation and needs boxes that include it.
    const Transform::Affine origin = Translation(visible.x, visible.y);
    context.FillRect(origin, {0.0f, 0.0f, width, height}, BACKDROP);

    const Rect card = CardRect(width, height);
    const float edge = std::min(width, height) * 0.012f;
    context.FillRect(origin, {card.x - edge, card.y - edge, card.width + 2 * edge, card.height + 2 * edge},
                     CARD_EDGE);
    context.FillRect(origin, card, CARD);

    const float title = std::min(width, height) * TITLE_SIZE_SHARE;
    const float line = std::min(width, height) * LINE_SIZE_SHARE;
    // Six equal rows, counted from the top edge downwards; the last stays empty.
    const float rowHeight = card.height / 6.0f;
    auto row = [&](int fromTop)
    {
        return Rect{visible.x + card.x, visible.y + card.YMax() - rowHeight * static_cast<float>(fromTop + 1),
                    card.width, rowHeight};
    };
    DrawText(context, "Test ad", row(0), title, true, INK);
    DrawText(context, FormatLine(*showing), row(1), line, true, SOFT_INK);
    DrawText(context, showing->AdUnitId, row(2), line * 0.8f, false, SOFT_INK);
    DrawText(context, CountdownLine(*showing), row(3), line, false, INK);

    const Rect barRow = row(4);
    const float barHeight = height * BAR_HEIGHT_SHARE;
    const float barWidth = card.width * 0.8f;
    // The row has visible.y added for DrawText, so it is taken off again for FillRect.
    const Rect bar{card.x + (card.width - barWidth) * 0.5f,
                   barRow.y - visible.y + (barRow.height - barHeight) * 0.5f, barWidth, barHeight};
    context.FillRect(origin, bar, BAR_BACK);
    // At 4.5 of 15 seconds the bar is 0.3 full. The clamp holds it at full while the ended ad
    // waits, and a zero duration counts as full instead of being divided by.
    const float progress =
        showing->Duration > 0.0
            ? static_cast<float>(std::clamp(showing->Elapsed / showing->Duration, 0.0, 1.0))
            : 1.0f;
    context.FillRect(origin, {bar.x, bar.y, bar.width * progress, bar.height}, BAR_FILL);

    if (showing->CanClose)
    {
        const Rect close = CloseButtonRect(width, height);
        context.FillRect(origin, close, CLOSE_BACK);
        DrawText(context, "X", {visible.x + close.x, visible.y + close.y, close.width, close.height},
                 close.height * 0.6f, true, CLOSE_INK);
    }
}

} // namespace orbis
