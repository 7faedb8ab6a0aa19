#!/usr/bin/env python3
"""Writes the game's frame: content/scenes/Splash.json (the first screen, with the music that
plays on across scenes and the saved-data holder), MainMenu.json (play, the character display with the wallet, volume,
rate, more games, privacy policy, the quit question, the loading panel) and
LevelSelection.json (ten level buttons with their locks, back, the loading panel).

Screens are laid out for a phone held in landscape on a 1920 x 1080 reference canvas. The
character display stands the mother and the second character, the nanny, side by side in
front of the menu camera; the nanny is locked behind PRICE until bought."""
import json
import os

from scenelib import NANNY_APRON_OUTFIT, box, call, figure_face, group, mesh, settings_canvas, shape

HERE = os.path.dirname(__file__)
CONTENT = os.path.join(HERE, "..", "content")

PRICE = 300  # the nanny's price in cash; the campaign's rewards add up to more
LEVELS = 10
CANVAS = {"type": "Canvas", "ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 0.5}
WHITE, INK = [1, 1, 1, 1], [0.16, 0.18, 0.26, 1]
PINK, BLUE, GREEN, ORANGE, GREY = ([0.93, 0.45, 0.62, 1], [0.35, 0.6, 0.95, 1], [0.35, 0.75, 0.45, 1],
                                   [0.95, 0.6, 0.3, 1], [0.55, 0.57, 0.62, 1])


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), stretch=False):
    if stretch:
        return {"type": "UiRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}
    return {"type": "UiRect", "AnchorMin": list(anchor), "AnchorMax": list(anchor), "AnchoredPosition": list(pos),
            "SizeDelta": list(size)}


def text(name, content, size=44, color=WHITE, anchor=(0.5, 0.5), pos=(0, 0), box_size=(600, 80), align="MiddleCenter",
         stretch=False, active=True):
    obj = {"name": name, "components": [rect(anchor, pos, box_size, stretch),
                                        {"type": "Text", "Text": content, "FontSize": size, "Color": color,
                                         "Alignment": align}]}
    if not active:
        obj["active"] = False
    return obj


def image(name, color, anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), sprite=None, stretch=False, children=(),
          active=True, extra=()):
    img = {"type": "Image", "Color": color}
    if sprite:
        img["Sprite"] = sprite
    obj = {"name": name, "components": [rect(anchor, pos, size, stretch), img] + list(extra), "children": list(children)}
    if not active:
        obj["active"] = False
    return obj




def button(name, label, calls, anchor=(0.5, 0.5), pos=(0, 0), size=(360, 120), color=BLUE, font=48,
           interactable=True, first_child=None):
    btn = {"type": "Button", "onClick": calls}
    if not interactable:
        btn["Interactable"] = False
    children = [first_child] if first_child else []
    children.append(text("Label", label, font, stretch=True))
    return image(name, color, anchor, pos, size, sprite="ui_round_rect", children=children, extra=[btn])


def panel(name, title, buttons, size=(900, 460)):
    """A hidden dialog over a dimmed screen."""
    box_ = image("Box", [0.98, 0.95, 0.97, 1], size=size, sprite="ui_round_rect",
                 children=[text("Title", title, 54, INK, pos=(0, size[1] / 2 - 110), box_size=(size[0] - 80, 160))]
                 + buttons)
    return image(name, [0, 0, 0, 0.55], stretch=True, children=[box_], active=False)


def loading_panel(owner_path):
    """The loading screen: a random baby thing on a soft backdrop and a bar that fills."""
    picture = image("Picture", WHITE, pos=(0, 90), size=(360, 360), sprite="cloud",
                    extra=[{"type": "RandomBG", "LoadingBgs": ["bottle", "bear", "pacifier", "plane", "train"]}])
    bar = image("Bar", [0.2, 0.22, 0.3, 1], pos=(0, -200), size=(900, 44), sprite="ui_round_rect", children=[
        image("Fill", PINK, stretch=True, extra=[]),
    ])
    bar["children"][0]["components"][1].update({"FillMethod": "Horizontal", "FillAmount": 0})
    return image("Loading", [0.55, 0.72, 0.9, 1], stretch=True, active=False, children=[
        picture, bar, text("Caption", "Loading...", 48, pos=(0, -280))])


def camera(position, background, rotation=(0, 0, 0), fov=40):
    return {"name": "Main Camera", "tag": "MainCamera", "position": list(position), "rotation": list(rotation),
            "components": [{"type": "Camera", "FieldOfView": fov, "NearClipPlane": 0.1, "BackgroundColor": background},
                           {"type": "AudioListener"}]}


def sun():
    return {"name": "Sun", "rotation": [50, -30, 0],
            "components": [{"type": "Light", "Color": [1, 0.97, 0.92, 1], "Intensity": 0.9,
                            "AmbientColor": [0.55, 0.55, 0.6, 1]}]}


def splash():
    music = {"name": "Music", "tag": "BGM", "components": [
        {"type": "AudioSource", "Clip": "bgm", "Loop": True, "Volume": 0.4, "PlayOnAwake": True, "Group": "Music"},
        {"type": "BGM"}]}
    # The studio's name shows for the first three seconds.
    studio = text("Studio", "a Nook game", 44, [1, 1, 1, 0.85], anchor=(0.5, 0), pos=(0, 120), box_size=(800, 70))
    studio["components"].append({"type": "load"})
    ui = {"name": "Canvas", "components": [CANVAS], "children": [
        text("Title", "Baby Care", 150, WHITE, pos=(0, 80), box_size=(1400, 220)),
        text("Subtitle", "Look after the baby, one day at a time", 52, [1, 0.92, 0.96, 1], pos=(0, -70),
             box_size=(1400, 90)),
        # The studio's name for the first three seconds.
        studio,
        image("Bottle", WHITE, pos=(-560, 60), size=(200, 200), sprite="bottle"),
        image("Bear", WHITE, pos=(560, 60), size=(200, 200), sprite="bear"),
    ]}
    # The saved-data holder: the first scene of a run reads the save file (or writes the default
    # one) and keeps the record for the whole run.
    data = {"name": "DataManager", "components": [{"type": "DataManager"}]}
    # The build's ad flags, set once at start-up; the bottom banner strip is this build's style.
    ads = {"name": "Ads", "components": [{"type": "Adds", "SmartBanner": True}, {"type": "NetworkAdsListener"}]}
    return [camera((0, 1, -10), [0.93, 0.55, 0.68, 1]), music, {"name": "Splash", "components": [{"type": "Splash"}]},
            data, ui, ads]


def figure_model(name, colors, active=True):
    model = {"name": name, "components": [
        {"type": "Animator", "Controller": "MotherAnimator"},
        dict({"type": "HumanoidFigure", "Preset": "Adult"}, **colors), {"type": "FigureRenderer"},
        figure_face({}, blink=4)]}
    if not active:
        model["active"] = False
    return model


def figure(name, position, colors, children=(), extra=(), model=True):
    """A character on the display: the jointed figure only, facing the camera."""
    return {"name": name, "position": list(position), "rotation": [0, 180, 0],
            "components": [{"type": "BoxCollider", "Center": [0, 0.85, 0], "Size": [0.8, 1.7, 0.6]}] + list(extra),
            "children": ([figure_model("Model", colors)] if model else []) + list(children)}


MOTHER_X, NANNY_X = 0.55, 1.75


def in_house_menu_ads():
    """The menu's own in-house ads, for this game: "2", three cards the ad components show and
    hide, and "1", the panel of the maker's other games. They never catch a tap."""
    def card(name, sprite, caption, x):
        tile = image(name, [1, 1, 1, 0.9], anchor=(0.5, 1), pos=(x, -200), size=(150, 110), sprite="ui_round_rect",
                     active=False, children=[image("Art", WHITE, pos=(0, 12), size=(64, 64), sprite=sprite),
                                             text("Caption", caption, 26, INK, pos=(0, -36), box_size=(140, 36))])
        for c in [tile] + tile["children"]:
            c["components"][1]["RaycastTarget"] = False
        tile["children"][1]["components"][1]["RaycastTarget"] = False
        return tile
    cards = {"name": "2", "components": [rect(stretch=True)], "children": [
        card("Feed", "bottle", "Feed", -270), card("Play", "bear", "Play", -110), card("Soothe", "pacifier", "Soothe", 50)]}
    # Under the title, clear of the left column.
    more = image("1", [1, 1, 1, 0.8], anchor=(0, 1), pos=(370, -240), size=(460, 56), sprite="ui_round_rect", children=[
        text("Title", "More from Nook Games", 24, INK, pos=(-95, 0), box_size=(260, 44)),
        text("Soon", "", 22, INK, stretch=True),
        text("Next", "New games soon", 20, GREY, pos=(140, 0), box_size=(170, 40), active=False)],
        extra=[{"type": "HouseAdsPanelTimer"}])
    more["components"][1]["RaycastTarget"] = False
    return [cards, more]


def main_menu():
    # As she plays (content/templates/Mother.json), in either of her two outfits.
    nanny_colors = {"Height": 1.72, "Girth": 1.12, "Hair": "Curls", "Outfit": "Dress",
                    "SkinColor": [0.62, 0.42, 0.30, 1], "HairColor": [0.09, 0.07, 0.06, 1],
                    "TopColor": [0.42, 0.7, 0.45, 1], "BottomColor": [0.25, 0.22, 0.24, 1],
                    "ShoeColor": [0.55, 0.2, 0.22, 1]}
    outfits = [figure_model("Outfit Dress", nanny_colors),
               figure_model("Outfit Apron", dict(nanny_colors, **NANNY_APRON_OUTFIT), active=False)]
    lock = group("Lock", (0, 1.15, 0.3), [
        shape("Body", "Box", (0, 0, 0), (0.3, 0.26, 0.1), [0.95, 0.78, 0.2, 1]),
        shape("Shackle", "Box", (0, 0.19, 0), (0.18, 0.14, 0.05), [0.7, 0.7, 0.72, 1]),
    ])
    select_nanny = [call("Menu", "MainMenu", "SelectCharacter", 1),
                    call("Stage/Rings/Mother Ring", None, "SetActive", False),
                    call("Stage/Rings/Nanny Ring", None, "SetActive", True)]
    select_mother = [call("Menu", "MainMenu", "SelectCharacter", 0),
                     call("Stage/Rings/Mother Ring", None, "SetActive", True),
                     call("Stage/Rings/Nanny Ring", None, "SetActive", False)]
    buy_trigger = {"name": "BuyTrigger", "components": [
        {"type": "BoxCollider", "Center": [0, 0.85, 0], "Size": [0.9, 1.8, 0.7]},
        {"type": "OnMouseDownEvents", "OnClick": [call("Canvas/BuyPanel", None, "SetActive", True)]}]}
    nanny = figure("Nanny", (NANNY_X, 0, 0), nanny_colors, children=outfits + [lock, buy_trigger], model=False, extra=[
        {"type": "OnMouseDownEvents", "OnClick": select_nanny},
        {"type": "ClothesManager", "Outfits": [{"Clothes": ["Stage/Nanny/Outfit Dress"]},
                                               {"Clothes": ["Stage/Nanny/Outfit Apron"]}]},
        {"type": "BuyCharacter", "BuyTrigger": "Stage/Nanny/BuyTrigger", "SelectTrigger": "Stage/Nanny",
         "CharacterLock": "Stage/Nanny/Lock", "Price": PRICE, "NotEnoughCash": "Canvas/NotEnoughCash",
         "BuyPanel": "Canvas/BuyPanel", "PriceText": "Canvas/NannyPrice", "Events": "Stage/Nanny",
         "Poof": "Stage/Poof"}])
    mother = figure("Mother", (MOTHER_X, 0, 0), {}, extra=[{"type": "OnMouseDownEvents", "OnClick": select_mother}])
    ring = lambda name, x: shape(name, "Cylinder", (x, 0.01, 0), (0.9, 0.01, 0.9), [1, 0.9, 0.4, 1])
    stage = group("Stage", (0, 0, 0), [
        box("Floor", (1.15, -0.05, 0.3), (3.6, 0.1, 2.0), [0.96, 0.86, 0.9, 1], collider=False),
        group("Rings", (0, 0, 0), [ring("Mother Ring", MOTHER_X), ring("Nanny Ring", NANNY_X)], components=[
            {"type": "CharacterPrefCheck", "Characters": ["Stage/Rings/Mother Ring", "Stage/Rings/Nanny Ring"]}]),
        mother, nanny,
        {"name": "Poof", "position": [NANNY_X, 1.0, -0.3], "components": [
            {"type": "ParticleSystem", "PlayOnAwake": False, "Looping": False, "Duration": 0.4, "StartLifetime": 0.8,
             "StartSpeed": 2.0, "StartSize": 0.12, "RateOverTime": 100, "ConeAngle": 80,
             "StartColor": [1, 0.9, 0.5, 1]}]},
    ])
    ml = (0, 0.5)  # the left column's anchor
    menu = "Menu"
    ui = {"name": "Canvas", "components": [CANVAS], "children": [
        text("Title", "Baby Care", 110, INK, anchor=(0, 1), pos=(420, -110), box_size=(760, 160)),
        button("PlayButton", "Play", [call(menu, "MainMenu", "PressButton"),
                                      call(menu, "MainMenu", "SceneLoad", "LevelSelection")],
               anchor=ml, pos=(420, 170), size=(560, 170), color=PINK, font=80),
        button("RateButton", "Rate us", [call(menu, "MainMenu", "PressButton"), call(menu, "MainMenu", "RateUs")],
               anchor=ml, pos=(280, -20), size=(270, 110), color=BLUE, font=40),
        button("MoreGamesButton", "More games", [call(menu, "MainMenu", "PressButton"),
                                                 call(menu, "MainMenu", "MoreGames")],
               anchor=ml, pos=(560, -20), size=(270, 110), color=BLUE, font=40),
        button("PrivacyButton", "Privacy policy", [call(menu, "MainMenu", "PressButton"),
                                                   call(menu, "MainMenu", "Open_PrivacyPolicy")],
               anchor=ml, pos=(420, -150), size=(550, 100), color=GREY, font=40),
        text("VolumeLabel", "Volume", 40, INK, anchor=ml, pos=(420, -265), box_size=(550, 60)),
        image("Volume", [0.3, 0.32, 0.4, 1], anchor=ml, pos=(420, -335), size=(520, 36), sprite="ui_round_rect",
              children=[image("Fill", PINK, anchor=(0, 0.5), size=(0, 36), sprite="ui_round_rect"),
                        image("Handle", WHITE, size=(64, 64), sprite="ui_circle")],
              extra=[{"type": "Slider", "Value": 1, "FillRect": "Canvas/Volume/Fill",
                      "HandleRect": "Canvas/Volume/Handle",
                      "onValueChanged": [call(menu, "MainMenu", "VolumeChanged")]}]),
        image("CashBox", [1, 1, 1, 0.85], anchor=(1, 1), pos=(-220, -80), size=(340, 100), sprite="ui_round_rect",
              children=[text("Cash", "$0", 56, [0.2, 0.55, 0.25, 1], stretch=True)]),
        text("ChooseHint", "Tap a character to play as her", 36, INK, anchor=(0.5, 0), pos=(420, 40),
             box_size=(900, 60)),
        text("MotherName", "Mother", 44, INK, anchor=(0.5, 0), pos=(210, 120), box_size=(400, 70)),
        text("NannyName", "Nanny", 44, INK, anchor=(0.5, 0), pos=(630, 120), box_size=(400, 70)),
        text("NannyPrice", "$%d" % PRICE, 48, [0.2, 0.55, 0.25, 1], anchor=(0.5, 0), pos=(810, 120),
             box_size=(200, 70)),
        button("Outfit1", "Dress", [call(menu, "MainMenu", "PressButton"),
                                    call("Stage/Nanny", "ClothesManager", "ChangeClothes", 0)],
               anchor=(1, 0.5), pos=(-120, 60), size=(190, 90), color=ORANGE, font=36),
        button("Outfit2", "Apron", [call(menu, "MainMenu", "PressButton"),
                                  call("Stage/Nanny", "ClothesManager", "ChangeClothes", 1)],
               anchor=(1, 0.5), pos=(-120, -50), size=(190, 90), color=ORANGE, font=36),
        panel("BuyPanel", "Buy the nanny for $%d?" % PRICE, [
            button("Buy", "Buy", [call(menu, "MainMenu", "PressButton"), call("Stage/Nanny", "BuyCharacter", "Buy")],
                   pos=(-180, -100), size=(300, 120), color=GREEN),
            button("Close", "Not now", [call(menu, "MainMenu", "PressButton"),
                                        call("Canvas/BuyPanel", None, "SetActive", False)],
                   pos=(180, -100), size=(300, 120), color=GREY)]),
        panel("NotEnoughCash", "Not enough cash yet: finish levels to earn more", [
            button("Ok", "OK", [call(menu, "MainMenu", "PressButton"),
                                call("Canvas/NotEnoughCash", None, "SetActive", False)],
                   pos=(0, -100), size=(300, 120), color=BLUE)]),
        panel("QuitPanel", "Quit the game?", [
            button("Yes", "Quit", [call(menu, "MainMenu", "Quit")], pos=(-180, -100), size=(300, 120), color=PINK),
            button("No", "Stay", [call("Canvas/QuitPanel", None, "SetActive", False)], pos=(180, -100),
                   size=(300, 120), color=GREEN)]),
        button("AdButton", "Watch an ad", [call(menu, "MainMenu", "PressButton"), call(menu, "MainMenu", "ShowAdds")],
               anchor=ml, pos=(420, -425), size=(360, 80), color=ORANGE, font=34),
    ] + in_house_menu_ads() + [
        settings_button(menu),
        loading_panel(menu),
    ]}
    return [
        camera((-0.05, 1.05, -4.2), [0.99, 0.93, 0.95, 1], rotation=(4, 0, 0)), sun(), stage,
        {"name": "Menu", "components": [
            {"type": "AudioSource"},
            {"type": "MainMenu", "LoadingSlider": "Canvas/Loading/Bar/Fill", "Loading": "Canvas/Loading",
             "ButtonSound": "click", "QuitPanel": "Canvas/QuitPanel", "VolumeSlider": "Canvas/Volume"},
            # The menu shows its own in-house ads in place of the banner strip.
            {"type": "MainMenuIH"}, {"type": "PopupView"}, {"type": "HideBanner"},
            {"type": "SaveManager", "Cashtxt": ["Canvas/CashBox/Cash"]}]},
        ui, menu_settings(menu),
    ]


def settings_button(menu):
    """Top right, under the wallet: opens the settings panel."""
    return button("SettingsButton", "Settings", [call(menu, "MainMenu", "PressButton"),
                                                 call("SettingsCanvas/SettingsPanel", None, "SetActive", True)],
                  anchor=(1, 1), pos=(-220, -200), size=(300, 90), color=GREY, font=40)


def menu_settings(menu):
    # A reset reloads the menu, which then shows a fresh install's wallet and locks.
    return settings_canvas([call(menu, "MainMenu", "PressButton")], [],
                           [call(menu, "MainMenu", "SceneLoad", "MainMenu")])


def level_selection():
    owner = "LevelSelection"
    buttons = []
    for i in range(LEVELS):
        row, col = divmod(i, 5)
        lock = image("Lock", [0.15, 0.16, 0.22, 0.72], stretch=True, sprite="ui_round_rect",
                     children=[text("Text", "Locked", 34, [1, 1, 1, 0.9], pos=(0, -62), box_size=(220, 50))])
        b = button("Level%d" % (i + 1), str(i + 1),
                   [call(owner, "LevelSelection", "PlayLevel", i)],
                   pos=(-640 + col * 320, 130 - row * 300), size=(240, 240), color=PINK if i % 2 == 0 else BLUE,
                   font=96, interactable=False, first_child=lock)
        buttons.append(b)
    ui = {"name": "Canvas", "components": [CANVAS], "children": [
        text("Title", "Choose a level", 84, INK, anchor=(0.5, 1), pos=(0, -110), box_size=(1200, 130)),
        button("BackButton", "Back", [call(owner, "LevelSelection", "BackButton")], anchor=(0, 1),
               pos=(190, -110), size=(260, 110), color=GREY, font=44),
        group("Levels", (0, 0, 0), buttons, components=[rect(stretch=True)]),
        loading_panel(owner),
    ]}
    return [
        camera((0, 1, -10), [0.99, 0.93, 0.95, 1]),
        {"name": owner, "components": [
            {"type": "AudioSource"},
            {"type": "HouseBannerKeeper"},
            {"type": "LevelSelection", "loading": "Canvas/Loading", "loadingSlider": "Canvas/Loading/Bar/Fill",
             "ButtonSound": "click", "levels": ["Canvas/Levels/Level%d" % (i + 1) for i in range(LEVELS)]}]},
        ui,
    ]


def main():
    for name, objects in (("Splash", splash()), ("MainMenu", main_menu()), ("LevelSelection", level_selection())):
        with open(os.path.join(CONTENT, "scenes", name + ".json"), "w") as f:
            json.dump({"objects": objects}, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
