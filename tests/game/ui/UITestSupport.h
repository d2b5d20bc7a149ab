// The UI manager in a small world: two scenes with a UI root, panel templates in bundles built on the fly,
// and a panel that writes down every step of its protocol.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/res/ResourceManager.h"
#include "game/ui/AsideUI.h"
#include "game/ui/PanelBase.h"
#include "game/ui/SplashMaskUI.h"
#include "game/ui/UIManager.h"
#include "tests/game/res/ServiceTestSupport.h"

namespace vorta::uitest
{

// What the recording panels did, in order ("Show:WinPanel", "Reset:LifePanel", ...).
inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

// A panel that records each step of the protocol under its object's name; its show and hide take
// ShowFrames frames each.
class RecordingPanel : public PanelBase
{
public:
    int ShowFrames = 1;
    PanelParams LastParams;
    bool AcceptParams = true;
    int InitializeCount = 0;

    void InitializeUI() override
    {
        ++InitializeCount;
        Note("Init");
        PanelBase::InitializeUI();
    }
    orbis::Routine ShowUI_Co() override
    {
        Note("ShowStart");
        co_await PanelBase::ShowUI_Co();
    }
    orbis::Routine HideUI_Co() override
    {
        Note("HideStart");
        co_await PanelBase::HideUI_Co();
    }
    bool SetOpenParameters(const PanelParams& params) override
    {
        LastParams = params;
        Note("Params" + std::to_string(params.size()));
        return params.empty() || AcceptParams;
    }
    void ReadFields(orbis::FieldReader& fields) override
    {
        PanelBase::ReadFields(fields);
        fields.Read("ShowFrames", ShowFrames);
    }
    // For tests: the protected sequences.
    orbis::Sequence Scale(bool show) { return ScaleForShowOrHide_Seq(show); }
    orbis::Sequence Fade(bool show) { return FadeForShowOrHide_Seq(show); }

protected:
    void ResetUI() override { Note("Reset"); }
    void ReadyForShow() override { Note("Ready"); }
    orbis::Routine PerformShow_Co() override
    {
        Note("PerformShow");
        for (int i = 0; i < ShowFrames; ++i)
        {
            co_await orbis::NextFrame();
        }
        Note("Shown");
    }
    orbis::Routine PerformHide_Co() override
    {
        Note(std::string("PerformHide") + (GetSceneObject().IsActiveSelf() ? "Visible" : "Hidden"));
        for (int i = 0; i < ShowFrames; ++i)
        {
            co_await orbis::NextFrame();
        }
    }

private:
    void Note(const std::string& step) { Journal().push_back(step + ":" + GetName()); }
};

// The panels of the UI type table that the tests open.
inline const std::vector<std::string>& TestPanelNames()
{
    static const std::vector<std::string> names = {"WinPanel",      "LosePanel",        "BuyBoosterPanel",
                                                   "LifePanel",     "DramaTaskPanel",   "DailyRewardPanel",
                                                   "HowToPlayPanel", "UnlockOrnamentPanel", "ChangeOrnamentPanel"};
    return names;
}

inline std::string PanelPrefab(const std::string& name, bool withPanel = true)
{
    std::string components = R"([ { "type": "RectTransform" })";
    if (withPanel)
    {
        components += R"(, { "type": ")" + name + R"(", "fields": { "ScaleRoot": "ScaleRoot" } })";
    }
    components += " ]";
    return R"({ "name": ")" + name + R"(", "components": )" + components +
           R"(, "children": [ { "name": "ScaleRoot", "components": [ { "type": "RectTransform" } ] } ] })";
}

// Two scenes (build index 0 and 1) each with "UIRoot/Canvas"; the panel bundles; a UI manager with its
// overlay widgets made in code.
class UITest : public servicetest::ServiceTest
{
protected:
    std::vector<std::pair<std::string, std::string>> SceneFiles() const override
    {
        const std::string root = R"({ "name": "UIRoot", "children": [ { "name": "Canvas", "components": [
            { "type": "RectTransform" }, { "type": "Canvas" } ] } ] })";
        return {{"SceneA", R"({ "name": "SceneA", "objects": [ )" + root + " ] }"},
                {"SceneB", R"({ "name": "SceneB", "objects": [ )" + root + " ] }"}};
    }

    void SetUp() override
    {
        ServiceTest::SetUp();
        Journal().clear();
        UIManager::IsUIClickable = true;
        auto& registry = orbis::ComponentRegistry::Instance();
        for (const std::string& name : TestPanelNames())
        {
            registry.Register<RecordingPanel>(name);
        }
        std::map<std::string, std::string> tile;
        std::map<std::string, std::string> drama;
        for (const std::string& name : TestPanelNames())
        {
            auto& bundle = (name == "WinPanel" || name == "LosePanel" || name == "BuyBoosterPanel") ? tile : drama;
            bundle[name + ".prefab.json"] = PanelPrefab(name);
        }
        drama["DailyChallengePanel.prefab.json"] = PanelPrefab("DailyChallengePanel", false);
        BuildBundle("prefab_ui_tile", tile);
        BuildBundle("prefab_ui_drama", drama);
        BuildBundle("atlas/sundry", {{"Blank.svg", Svg(4, 4)}});

        ASSERT_TRUE(orbis::SceneManager::Instance().LoadScene(0));
        ResourceManager::Instance()->Initialize();
        MakeManager();
        m_UI->Initalize();
        m_UI->InitializeUIRoot();
    }

    void TearDown() override
    {
        UIManager::IsUIClickable = false;
        ServiceTest::TearDown();
    }

    // The manager with a note bubble, an aside screen, a transition mask and six markers.
    void MakeManager()
    {
        orbis::SceneObject& root = orbis::SceneObject::Create("UIManager");
        root.AddComponent<orbis::RectTransform>();
        auto Child = [&root](const std::string& name) -> orbis::SceneObject& {
            orbis::SceneObject& object = orbis::SceneObject::Create(name, &root.GetTransform());
            object.AddComponent<orbis::RectTransform>();
            return object;
        };
        orbis::SceneObject& bubble = Child("PopMessageBubble");
        m_Bubble = &bubble.AddComponent<orbis::UIImage>();
        orbis::SceneObject& bubbleText = orbis::SceneObject::Create("Text", &bubble.GetTransform());
        bubbleText.AddComponent<orbis::RectTransform>();
        m_BubbleText = &bubbleText.AddComponent<orbis::Text>();
        bubble.SetActive(false);

        orbis::SceneObject& aside = Child("AsideUI");
        orbis::SceneObject& background = orbis::SceneObject::Create("Background", &aside.GetTransform());
        background.AddComponent<orbis::RectTransform>();
        orbis::SceneObject& content = orbis::SceneObject::Create("Content", &aside.GetTransform());
        content.AddComponent<orbis::RectTransform>();
        m_Aside = &aside.AddComponent<AsideUI>();
        m_Aside->Background = &background.AddComponent<orbis::UIImage>();
        m_Aside->Content = &content.AddComponent<orbis::Text>();

        orbis::SceneObject& mask = Child("SplashMaskUI");
        m_Mask = &mask.AddComponent<SplashMaskUI>();

        for (int i = 0; i < 6; ++i)
        {
            orbis::SceneObject& marker = Child("Metor" + std::to_string(i));
            marker.AddComponent<orbis::UIImage>();
            m_Markers.push_back(&marker);
        }

        m_UI = &root.AddComponent<UIManager>();
        m_UI->PopMessageBubble = m_Bubble;
        m_UI->PopMessageText = m_BubbleText;
        m_UI->Aside = m_Aside;
        m_UI->SplashMask = m_Mask;
        for (orbis::SceneObject* marker : m_Markers)
        {
            m_UI->CurrencyMetors.emplace_back(marker);
        }
        ASSERT_EQ(UIManager::Instance(), m_UI);
    }

    // Loads a scene in single mode and binds its UI root, as a scene change does.
    void SwitchScene(int buildIndex)
    {
        ASSERT_TRUE(orbis::SceneManager::Instance().LoadScene(buildIndex));
        m_UI->InitializeUIRoot();
    }

    RecordingPanel* Panel(const std::string& name) const
    {
        return dynamic_cast<RecordingPanel*>(m_UI->FindRegisteredUI(name));
    }

    // Runs frames until the gate opens again (the end of an open or close), up to a limit.
    bool SettleGate(int maxFrames = 120)
    {
        return TickUntil([] { return UIManager::IsUIClickable; }, maxFrames);
    }

    // Opens a panel through its own open operation and waits until it is shown.
    RecordingPanel* OpenLifePanel()
    {
        m_UI->SetAndShowLifePanel(true);
        EXPECT_TRUE(SettleGate());
        return Panel("LifePanel");
    }

    int Count(const std::string& entry) const
    {
        return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry));
    }

    UIManager* m_UI = nullptr;
    orbis::UIImage* m_Bubble = nullptr;
    orbis::Text* m_BubbleText = nullptr;
    AsideUI* m_Aside = nullptr;
    SplashMaskUI* m_Mask = nullptr;
    std::vector<orbis::SceneObject*> m_Markers;
};

} // namespace vorta::uitest
