#!/usr/bin/env python3
"""Writes the play scene content/scenes/Gameplay.json: the game manager, the HUD manager with
the whole HUD, the camera manager and rig, the interaction manager, the fader, the mother and
the environment loader that adds the level's rooms ("House") beside it.

The HUD is laid out on a 1920x1080 landscape reference, matched half on width and half on
height, so that it reads the same on a 16:9 and a 20:9 phone."""
import scenelib as s

PANEL = [0.12, 0.14, 0.22, 0.97]
GREEN, ORANGE, BLUE, GREY, RED = [0.3, 0.72, 0.42, 1], [0.92, 0.6, 0.25, 1], [0.3, 0.55, 0.92, 1], \
    [0.45, 0.47, 0.55, 1], [0.85, 0.3, 0.3, 1]


def hud_call(op, *args):
    c = {"target": "HUD", "component": "Nook::UIManager", "operation": op}
    if args:
        c["args"] = list(args)
    return c


def game_call(op):
    return {"target": "GameManager", "component": "Nook::GameManager", "operation": op}


def switch(path, on):
    return {"target": path, "operation": "SetActive", "args": [on]}


def time_scale(t):
    return {"target": "GameManager", "component": "Nook::GameManager", "operation": "TimeScale", "args": [t]}


def tween(tid, *presets):
    return {"type": "Tween", "Presets": [dict({"Id": tid, "AutoPlay": False}, **p) for p in presets]}


def pop_in(duration=0.35):
    return {"Type": "Scale", "From": [0, 0, 0], "To": [1, 1, 1], "Duration": duration, "Ease": "OutBack"}


def pop_out(delay):
    return {"Type": "Scale", "From": [1, 1, 1], "To": [0, 0, 0], "Delay": delay, "Duration": 0.3, "Ease": "InQuad"}


def panel(name, anchor, pos, size, children, comps=(), active=True, color=PANEL, scale=None):
    obj = {"name": name, "components": [s.rect(anchor, anchor, pos, size),
                                        {"type": "Image", "Sprite": "ui_round_rect", "Color": color}] + list(comps),
           "children": children}
    if not active:
        obj["active"] = False
    if scale is not None:
        obj["scale"] = scale
    return obj


def level_end_button(name, text, x, y, color, calls, active=True):
    return s.ui_button(name, text, (0.5, 0.5), (x, y), color, [hud_call("PressButton")] + calls, active=active,
                       size=(250, 100), font=36)


def hud():
    controls = {"name": "Controls", "components": [s.rect(*s.STRETCH), {"type": "CanvasGroup"}, controls_layout()],
                "children": s.controls("HUD/Controls") + [
                    s.ui_button("PauseButton", "II", (1, 1), (-90, -80), [1, 1, 1, 0.8],
                                [hud_call("PressButton"), switch("HUD/PausePanel", True), time_scale(0),
                                 hud_call("TimelineCanvasHandle", False)],
                                sprite="ui_circle", size=(110, 110), font=44), show_the_way_button()]}
    indicators = {"name": "Indicators", "components": [s.rect(*s.STRETCH), {"type": "CanvasGroup"}],
                  "children": s.indicators()}
    # Text panels: each restarts its tween by id; the hint and error go again by themselves.
    hint = panel("HintPanel", (0.5, 1), (0, -230), (900, 120), [
        s.label("HintText", " ", 40)], comps=[tween("Open", pop_in(), pop_out(4.0))], scale=[0, 0, 0])
    # Tall enough for the longest task, four lines under its title.
    task = panel("TaskPanel", (0, 1), (350, -125), (660, 210), [
        s.label("Title", "TASK", 26, "UpperLeft", [1, 0.85, 0.4, 1], pos=(0, -10), box_size=(-40, -20)),
        s.label("TaskText", " ", 28, "UpperLeft", pos=(0, -26), box_size=(-40, -72))],
        comps=[tween("Task", pop_in())], active=False)
    error = {"name": "Error", "active": False, "scale": [0, 0, 0], "components": [
        s.rect((0.5, 0.5), (0.5, 0.5), (0, 200), (900, 110)),
        {"type": "Text", "Text": " ", "FontSize": 60, "Alignment": "MiddleCenter", "Color": [1, 0.35, 0.3, 1]},
        tween("Error", pop_in(0.25), pop_out(1.8))]}
    caption = panel("LevelCaption", (0.5, 0.5), (0, 80), (700, 160), [
        s.label("LevelText", " ", 72)], comps=[tween("day", pop_in(0.4), pop_out(2.5))], active=False,
        color=[0.1, 0.1, 0.16, 0.75], scale=[0, 0, 0])
    complete = panel("MissionCompletePanel", (0.5, 0.5), (0, 0), (1180, 640), [
        s.label("Title", "Mission Complete!", 72, color=[1, 0.88, 0.35, 1], placement=((0.5, 1), (0.5, 1)),
                pos=(0, -90), box_size=(1000, 110)),
        {"name": "Coin", "components": [s.rect((0.5, 0.5), (0.5, 0.5), (-110, 70), (90, 90)),
                                        {"type": "Image", "Sprite": "ui_circle", "Color": [1, 0.8, 0.2, 1]}]},
        s.label("RewardText", "X100", 64, "MiddleLeft", placement=((0.5, 0.5), (0.5, 0.5)), pos=(80, 70),
                box_size=(260, 100)),
        # Between two levels, an interstitial (none once ads are removed).
        level_end_button("NextButton", "Next", 260, -90, GREEN, [game_call("ShowAdds"), hud_call("Next")]),
        level_end_button("RandomButton", "Random", 260, -90, GREEN, [hud_call("RandomLevel")], active=False),
        level_end_button("RestartButton", "Restart", -260, -90, BLUE, [hud_call("Restart")]),
        level_end_button("SkipButton", "Skip", 260, -220, ORANGE, [hud_call("SkipLevel")]),
        level_end_button("MenuButton", "Menu", -260, -220, GREY, [hud_call("LoadScene", "MainMenu")]),
    ], active=False)
    failed = panel("MissionFailedPanel", (0.5, 0.5), (0, 0), (1180, 560), [
        s.label("Title", "Mission Failed", 72, color=[1, 0.45, 0.4, 1], placement=((0.5, 1), (0.5, 1)),
                pos=(0, -100), box_size=(1000, 110)),
        level_end_button("RestartButton", "Restart", 0, 0, BLUE, [hud_call("Restart")]),
        level_end_button("SkipButton", "Skip", 300, -150, ORANGE, [hud_call("SkipLevel")]),
        level_end_button("MenuButton", "Menu", -300, -150, GREY, [hud_call("LoadScene", "MainMenu")]),
    ], active=False)
    pause = panel("PausePanel", (0.5, 0.5), (0, 0), (900, 600), [
        s.label("Title", "Paused", 72, placement=((0.5, 1), (0.5, 1)), pos=(0, -90), box_size=(800, 110)),
        level_end_button("ResumeButton", "Resume", 0, 40, GREEN,
                         [switch("HUD/PausePanel", False), time_scale(1), hud_call("Resume"),
                          hud_call("TimelineCanvasHandle", True)]),
        level_end_button("RestartButton", "Restart", 180, -110, BLUE, [hud_call("Restart")]),
        level_end_button("MenuButton", "Menu", -180, -110, GREY, [hud_call("LoadScene", "MainMenu")]),
        level_end_button("SettingsButton", "Settings", 0, -230, GREY,
                         [switch("HUD/PausePanel", False), switch("SettingsCanvas/SettingsPanel", True)]),
    ], active=False)
    # The spraying mini-game's button: held, it sprays. Outside the controls, so that it stays
    # while the mini-game's camera has taken the other controls away; the level shows it.
    spray = s.ui_button("PeeButton", "Pee", (1, 0), (-230, 230), [1, 0.85, 0.3, 0.9], "Pee", active=False,
                        sprite="ui_circle", size=(240, 240), font=52, kind="HoldButton")
    # Letterbox bars frame a cutscene; its subtitles sit on the lower bar, their panel shown
    # only while a line has a background of its own.
    bar = lambda name, anchor_y, pivot_y: {"name": name, "components": [
        s.rect((0, anchor_y), (1, anchor_y), (0, 0), (0, 120), pivot=(0.5, pivot_y)),
        {"type": "Image", "Color": [0, 0, 0, 0.85], "RaycastTarget": False}]}
    subtitles = {"name": "SubtitlePanel", "components": [
        s.rect((0.5, 0), (0.5, 0), (0, 60), (1300, 110)),
        {"type": "Image", "Sprite": "ui_round_rect", "Color": [1, 1, 1, 0], "RaycastTarget": False, "enabled": False}],
        "children": [dict(s.label("Subtitle", " ", 40, color=[1, 1, 1, 1], box_size=(-40, 0)), active=False)]}
    cutscene = {"name": "CutsceneCanvas", "active": False, "components": [s.rect(*s.STRETCH)], "children": [
        {"name": "Frame", "active": False, "components": [s.rect(*s.STRETCH)],
         "children": [bar("TopBar", 1, 1), bar("BottomBar", 0, 0), subtitles]},
        # On the lower bar, clear of the pause button and the other controls.
        s.ui_button("SkipCutscene", "Skip", (1, 0), (-160, 60), [1, 1, 1, 0.7], [], size=(220, 90))]}
    # The dialogue box pops open and shut (tweens "IsOpen" and "IsClose"); Next shows the next line.
    dialogue = {"name": "DialogueBox", "scale": [0, 0, 0], "components": [
        s.rect((0.5, 0), (0.5, 0), (0, 210), (1400, 280)),
        {"type": "Image", "Sprite": "ui_round_rect", "Color": PANEL},
        {"type": "Tween", "Presets": [
            dict({"Id": "IsOpen", "AutoPlay": False}, **pop_in()),
            {"Id": "IsClose", "AutoPlay": False, "Type": "Scale", "From": [1, 1, 1], "To": [0, 0, 0],
             "Duration": 0.25, "Ease": "InQuad"}]}],
        "children": [
            {"name": "Portrait", "active": False, "components": [
                s.rect((0, 0.5), (0, 0.5), (140, 0), (210, 210)), {"type": "Image", "Color": [1, 1, 1, 1]}]},
            s.label("Name", " ", 38, "UpperLeft", [1, 0.85, 0.4, 1], placement=((0, 1), (0, 1)), pos=(820, -40),
                    box_size=(1060, 50)),
            s.label("Line", " ", 40, "UpperLeft", placement=((0, 1), (0, 1)), pos=(820, -125),
                    box_size=(1060, 120)),
            s.ui_button("NextButton", "Next", (1, 0), (-130, 60), GREEN,
                        [{"target": "DialogueManager", "component": "Nook::DialogueManager",
                          "operation": "DisplayNextSentence"}], size=(200, 80), font=34)]}
    loading = {"name": "Loading", "active": False, "components": [
        s.rect(*s.STRETCH), {"type": "Image", "Color": [0.1, 0.12, 0.2, 1]}],
        "children": [
            s.label("Title", "Loading...", 64, placement=((0.5, 0.5), (0.5, 0.5)), pos=(0, 80), box_size=(800, 100)),
            {"name": "BarBack", "components": [s.rect((0.5, 0.5), (0.5, 0.5), (0, -40), (1000, 44)),
                                               {"type": "Image", "Sprite": "ui_round_rect", "Color": [1, 1, 1, 0.2]}]},
            {"name": "Bar", "components": [
                s.rect((0.5, 0.5), (0.5, 0.5), (0, -40), (1000, 44)),
                {"type": "Image", "Sprite": "ui_round_rect", "Color": [0.35, 0.8, 0.5, 1],
                 "FillMethod": "Horizontal", "FillAmount": 0}]},
            # The environment's progress; the bar above shows a scene switch's.
            {"name": "Slider", "components": [
                s.rect((0.5, 0.5), (0.5, 0.5), (0, -40), (1000, 44)),
                {"type": "Slider", "FillRect": "HUD/Loading/Slider/Fill"}],
             "children": [{"name": "Fill", "components": [
                 s.rect(*s.STRETCH), {"type": "Image", "Sprite": "ui_round_rect", "Color": [0.35, 0.8, 0.5, 1]}]}]},
            s.label("Percent", "0%", 40, placement=((0.5, 0.5), (0.5, 0.5)), pos=(0, -110), box_size=(300, 60))]}
    cover = {"name": "FadeCover", "components": [
        s.rect(*s.STRETCH), {"type": "CanvasGroup", "Alpha": 1},
        {"type": "Image", "Color": [0, 0, 0, 1]}]}
    return {"name": "HUD", "components": [
        {"type": "Canvas", "ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 0.5,
         # Above any canvas the environment brings, so its buttons and the cover stay on top.
         "SortingOrder": 10},
        {"type": "AudioSource", "PlayOnAwake": False},
        # The in-house banner stays off the play screen, where the controls are.
        {"type": "HideBanner"},
        {"type": "Nook::UIManager", "ActionButton": "HUD/Controls/ActionButton", "ControlsGroup": "HUD/Controls",
         "HUDIndicatorGroup": "HUD/Indicators", "TimelineCanvas": "HUD/CutsceneCanvas",
         "HintPanel": "HUD/HintPanel", "taskPanel": "HUD/TaskPanel", "errorTween": "HUD/Error",
         "levelNo": "HUD/LevelCaption", "levelText": "HUD/LevelCaption/LevelText",
         "myHintText": "HUD/TaskPanel/TaskText", "MissionRewardTxt": "HUD/MissionCompletePanel/RewardText",
         "HintTxt": "HUD/HintPanel/HintText", "MissionCompletePanel": "HUD/MissionCompletePanel",
         "MissionFailedPanel": "HUD/MissionFailedPanel", "PausePanel": "HUD/PausePanel", "ButtonSound": "click",
         "NextLevelBtn": "HUD/MissionCompletePanel/NextButton",
         "RandomLevelBtn": "HUD/MissionCompletePanel/RandomButton",
         "Loading": "HUD/Loading", "LoadingSlider": "HUD/Loading/Bar", "SprayButton": "HUD/PeeButton"}],
        "children": [controls, indicators, spray, task, hint, caption, error, cutscene, dialogue, complete, failed,
                     pause, loading, cover]}


def controls_layout():
    """The player's size, opacity and side for the controls; the pause and way buttons keep
    their corner and their size (side by side, they would overlap if they grew), and the spray
    button and level 7's Diaper button go where the other buttons go."""
    return s.controls_layout("HUD/Controls", [("HUD/Controls/PauseButton", False, False),
                                              ("HUD/Controls/WayButton", False, False), ("HUD/PeeButton", True, True)],
                             named=["Activities/Level7/SprayHud/DiaperButton"])


def pause_settings():
    """The settings panel over the paused game; Back returns to the pause panel, and a reset
    leaves the level for the main menu, where play starts over."""
    return s.settings_canvas([hud_call("PressButton")], [switch("HUD/PausePanel", True)],
                             [hud_call("LoadScene", "MainMenu")])


def show_the_way_button():
    """Top right, beside the pause button: draws the line to the level's destination."""
    return s.ui_button("WayButton", "Show the way", (1, 1), (-340, -80), [0.35, 0.85, 0.75, 0.9],
                       [{"target": "PathManager", "component": "PathManager", "operation": "FindPath"}],
                       size=(320, 100), font=34)


def path_guide():
    """The path line's manager and its trail: sparkles that run along the way ahead of her."""
    trail = {"name": "PathTrail", "active": False, "children": [{"name": "Sparkles", "components": [
        {"type": "ParticleSystem", "PlayOnAwake": False, "RateOverTime": 40, "StartLifetime": 0.8,
         "StartSpeed": 0.4, "StartSize": 0.12, "EndSize": 0.2, "ConeAngle": 60, "ConeRadius": 0.1,
         "StartColor": [0.6, 1, 0.9, 0.9], "EndColor": [1, 1, 1, 0], "SimulationSpace": "World",
         "GravityModifier": -0.05, "Material": {"Color": [1, 1, 1, 1], "Blended": True}}],
        "rotation": [-90, 0, 0]}]}
    gradient = {"ColorKeys": [{"Color": [0.4, 1, 0.85], "Time": 0}, {"Color": [0.45, 0.75, 1], "Time": 0.6},
                              {"Color": [1, 0.85, 0.45], "Time": 1}],
                "AlphaKeys": [{"Alpha": 1, "Time": 0}, {"Alpha": 0.8, "Time": 1}]}
    manager = {"name": "PathManager", "components": [{
        "type": "PathManager", "pathOffset": 0.04, "pathWidth": 0.35, "pathMaterial": "PathMaterial",
        "textreMode": "Tile", "GradientColor": gradient, "hasFollowTrail": True, "followObject": "PathTrail"}]}
    return [manager, trail]


# The level's countdown panel comes with the environment, beside the timers that write it.
def scene():
    return [
        s.main_camera(),
        # A late-afternoon sun, low enough to fall through the house's openings in long patches.
        {"name": "Sun", "rotation": [42, -35, 0],
         "components": [{"type": "Light", "Color": [1, 0.92, 0.78, 1], "Intensity": 1.0, "ShadowStrength": 0.6,
                         "AmbientColor": [0.62, 0.6, 0.6, 1], "GroundColor": [0.5, 0.42, 0.34, 1]}]},
        s.game_manager(),
        # The mother's handler takes her back from a cutscene that animated her.
        dict(s.mother(), components=[{"type": "TimelineHandler"},
                                     # Her name in the dialogue box when she speaks.
                                     {"type": "Nook::HumanoidBehavior", "CharacterName": "Mom"}]),
        {"name": "TimelineManager", "components": [
            {"type": "Nook::TimelineManager", "SkipButton": "HUD/CutsceneCanvas/SkipCutscene",
             "SubtitleText": "HUD/CutsceneCanvas/Frame/SubtitlePanel/Subtitle",
             "CutsceneFrame": "HUD/CutsceneCanvas/Frame"}]},
        {"name": "DialogueManager", "components": [
            {"type": "Nook::DialogueManager", "nameText": "HUD/DialogueBox/Name", "dialogueText": "HUD/DialogueBox/Line",
             "m_CharacterImage": "HUD/DialogueBox/Portrait", "DialogueBox": "HUD/DialogueBox"}]},
        *s.camera_rig(),
        s.interaction("HUD/Controls", "HUD/Indicators"),
        hud(),
        pause_settings(),
        *path_guide(),
        {"name": "Fader", "components": [{"type": "Nook::Fading", "Fader": "HUD/FadeCover", "FadeOutOnLoad": True}]},
        {"name": "EnvironmentLoader", "components": [
            {"type": "Nook::EnvironmentSceneLoadManager", "sceneName": ["House"], "Loading": "HUD/Loading",
             "LoadingSlider": "HUD/Loading/Slider", "LoadingText": "HUD/Loading/Percent"}]},
    ]


def main():
    s.write_json("scenes/Gameplay.json", {"objects": scene()})


if __name__ == "__main__":
    main()
