#!/usr/bin/env python3
"""Writes the in-house ad content: the templates Ban (the banner strip and the top banner),
Big (the large ad), Inhouse_Ads (the menu's in-house panel), AdC (the Amazon build's extra
ad object) and Notification (the return reminder), the test builds' scenes Test and
NativeAdScene, and content/ads.json, the build's ids.

Every in-house ad is for this game itself and made of our own sprites. None of them catches
the pointer: they show over the screens and never stand in the way of a tap."""
import json
import os

from scenelib import call

HERE = os.path.dirname(__file__)
CONTENT = os.path.join(HERE, "..", "content")

WHITE, INK = [1, 1, 1, 1], [0.16, 0.18, 0.26, 1]
PINK, BLUE, GREEN, GREY = [0.93, 0.45, 0.62, 1], [0.35, 0.6, 0.95, 1], [0.35, 0.75, 0.45, 1], [0.55, 0.57, 0.62, 1]
CREAM = [0.99, 0.95, 0.97, 0.96]

REMINDERS = [
    "The baby is waiting for you!",
    "Time for a bottle? Come back and feed the baby.",
    "The baby misses you. A new day is ready to play.",
]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=None, stretch=False):
    if stretch:
        return {"type": "UiRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}
    r = {"type": "UiRect", "AnchorMin": list(anchor), "AnchorMax": list(anchor), "AnchoredPosition": list(pos),
         "SizeDelta": list(size)}
    if pivot:
        r["Pivot"] = list(pivot)
    return r


def image(name, color, anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), sprite="ui_round_rect", pivot=None,
          stretch=False, children=(), active=True, scale=None, extra=()):
    img = {"type": "Image", "Color": color, "RaycastTarget": False}
    if sprite:
        img["Sprite"] = sprite
    obj = {"name": name, "components": [rect(anchor, pos, size, pivot, stretch), img] + list(extra),
           "children": list(children)}
    if not active:
        obj["active"] = False
    if scale:
        obj["scale"] = list(scale)
    return obj


def text(name, content, size, color=INK, pos=(0, 0), box=(600, 80), scale=None, align="MiddleCenter"):
    obj = {"name": name, "components": [rect(pos=pos, size=box),
                                        {"type": "Text", "Text": content, "FontSize": size, "Color": color,
                                         "Alignment": align}]}
    if scale:
        obj["scale"] = list(scale)
    return obj


def canvas(order):
    return {"type": "Canvas", "ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 0.5, "SortingOrder": order}


# The strip is drawn at 400 x 160 and laid out by its timer to 2.3 x 0.45 (a phone) or
# 2.3 x 0.75 (a tablet); its contents carry the phone's inverse so they keep their shape there.
STRIP_SIZE = (400, 160)
UNDO_PHONE = [round(1 / 2.3, 4), round(1 / 0.45, 4), 1]


def ban():
    strip = image("Strip", [0.93, 0.45, 0.62, 0.95], anchor=(0.5, 0), pos=(0, 6), size=STRIP_SIZE, pivot=(0.5, 0),
                  active=False, children=[
                      image("Bottle", WHITE, pos=(-160, 0), size=(40, 40), sprite="bottle", scale=UNDO_PHONE),
                      text("Line", "Baby Care: a new day with the baby is waiting", 34, WHITE, box=(820, 60),
                           scale=UNDO_PHONE),
                      image("Bear", WHITE, pos=(160, 0), size=(40, 40), sprite="bear", scale=UNDO_PHONE)])
    top = image("Top", CREAM, anchor=(0.5, 1), pos=(0, -8), size=(900, 100), pivot=(0.5, 1), active=False, children=[
        image("Cloud", WHITE, pos=(-390, 0), size=(80, 80), sprite="cloud"),
        text("Line", "Play a day of Baby Care every evening", 36, INK, pos=(40, 0), box=(760, 70))])
    return {"name": "Ban", "components": [canvas(8), {"type": "HouseBannerTimer"}], "children": [strip, top]}


def big():
    card = image("Card", CREAM, size=(1000, 560), active=False, children=[
        text("Title", "Thanks for playing Baby Care!", 60, INK, pos=(0, 170), box=(900, 90)),
        image("Bottle", WHITE, pos=(-250, -10), size=(180, 180), sprite="bottle"),
        image("Bear", WHITE, pos=(0, -10), size=(180, 180), sprite="bear"),
        image("Pacifier", WHITE, pos=(250, -10), size=(180, 180), sprite="pacifier"),
        text("Line", "Ten days with the baby, and the nanny to meet", 38, INK, pos=(0, -190), box=(900, 70))])
    # Three levels of first children lead to the card, which shows when the menu's panel closes.
    inner = {"name": "Inner", "components": [rect(stretch=True)], "children": [card]}
    frame = {"name": "Frame", "components": [rect(stretch=True)], "children": [inner]}
    return {"name": "Big", "components": [canvas(6)], "children": [frame]}


def inhouse_ads():
    card = image("Card", CREAM, anchor=(0.5, 1), pos=(190, -60), size=(640, 100), pivot=(0.5, 1), children=[
        image("Nanny", PINK, pos=(-270, 0), size=(70, 70), sprite="ui_circle"),
        text("Line", "New: the nanny! Earn cash to hire her", 28, INK, pos=(40, 0), box=(540, 90))])
    return {"name": "Inhouse_Ads", "components": [canvas(6)], "children": [card]}


def adc():
    # The Amazon build's extra ad object: a quiet line above the banner strip.
    return {"name": "AdC", "components": [canvas(7)], "children": [
        text("Line", "Baby Care: thanks for playing", 26, [0.3, 0.32, 0.4, 0.9], pos=(0, -470), box=(700, 50))]}


def notification():
    return {"name": "Notification", "components": [
        canvas(7), {"type": "TestNotifications", "messeges": REMINDERS, "openText": "Notification/OpenText"}],
        "children": [{"name": "OpenText", "components": [
            rect(anchor=(1, 0), pos=(-20, 20), size=(600, 50), pivot=(1, 0)),
            {"type": "Text", "Text": "", "FontSize": 26, "Color": [0.3, 0.32, 0.4, 0.9],
             "Alignment": "LowerRight"}]}]}




def debug_button(name, label, y, calls, color=BLUE):
    """A test build's button: 500 x 70 at x 700 from the left, y from the top."""
    btn = {"type": "Button", "onClick": calls}
    img = {"type": "Image", "Color": color, "Sprite": "ui_round_rect"}
    return {"name": name, "components": [rect(anchor=(0, 1), pos=(700, -y), size=(500, 70), pivot=(0, 1)), img, btn],
            "children": [{"name": "Label", "components": [rect(stretch=True), {
                "type": "Text", "Text": label, "FontSize": 32, "Color": WHITE, "Alignment": "MiddleCenter"}]}]}


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10], "components": [
        {"type": "Camera", "FieldOfView": 40, "NearClipPlane": 0.1, "BackgroundColor": [0.9, 0.92, 0.96, 1]}]}


def test_scene():
    game = "Canvas/GameAds"
    indie = "Canvas/IndieAds"
    game_ads = {"name": "GameAds", "components": [rect(stretch=True), {"type": "ShowGameAds"}], "children": [
        debug_button("Interstitial", "Show_Ads", 300, [call(game, "ShowGameAds", "ShowInterstitial")]),
        debug_button("Rewarded", "Show_Rewarded_Ads", 390, [call(game, "ShowGameAds", "ShowRewarded")]),
        debug_button("NetworkInterstitial", "Network interstitial", 480,
                     [call("Ads", "NetworkAdsListener", "LoadInterstitial")])]}
    indie_ads = {"name": "IndieAds", "active": False, "components": [rect(stretch=True), {"type": "ShowIndieAds"}],
                 "children": [
                     debug_button("PanelBanner", "Pannels_Banner", 300, [call(indie, "ShowIndieAds", "PanelBanner")]),
                     debug_button("NativeAds", "NativeAdScene", 390, [call(indie, "ShowIndieAds", "NativeAdScene")])]}
    switcher = [
        debug_button("ShowGame", "Show_Game_Ads", 120, [call(game, None, "SetActive", True),
                                                       call(indie, None, "SetActive", False)], GREEN),
        debug_button("ShowIndie", "Show_Indie_Ads", 200, [call(indie, None, "SetActive", True),
                                                         call(game, None, "SetActive", False)], GREEN)]
    ui = {"name": "Canvas", "components": [canvas(0)], "children": [
        text("Title", "Ad test", 60, INK, pos=(0, 470), box=(800, 90))] + switcher + [game_ads, indie_ads]}
    return [camera(), {"name": "Ads", "components": [{"type": "NetworkAdsListener"}, {"type": "GoAwayAtEscapeKey"}]},
            ui]


def native_ad_scene():
    # disapleit closes the screen three levels above it a second after the first start-up.
    closer = {"name": "Closer", "components": [{"type": "disapleit"}]}
    notice = {"name": "Notice", "components": [rect(stretch=True)], "children": [
        {"name": "Holder", "components": [rect(stretch=True)], "children": [
            {"name": "Inner", "components": [rect(stretch=True)], "children": [closer]}]},
        text("Line", "Native ads", 48, INK, pos=(0, 300), box=(800, 80))]}
    panel = {"name": "NativeAds", "components": [rect(stretch=True), {"type": "NativeAdsController"},
                                                 {"type": "HouseBannerKeeper"}],
             "children": [notice, debug_button("Back", "Test", 900, [call("Canvas/NativeAds", "NativeAdsController",
                                                                          "NextScene")], GREY)]}
    hidden = {"name": "Found", "components": [rect(stretch=True), {"type": "disable_em"}]}
    return [camera(), {"name": "Canvas", "components": [canvas(0)], "children": [panel, hidden]}]


def ids():
    # Build settings, not secrets: the keystore's password lives only in the environment or
    # in the ignored local file named here.
    return {
        "AppName": "Baby Care",
        "Package": "games.nook.babycare",
        "Version": "1.0",
        "Bundle": "1",
        "MoreGamesURL": "market://search?q=pub:Nook%20Games",
        "propertyID": "babycare-play",
        "AmazonPropertyID": "babycare-amazon",
        "Stores": {
            "GooglePlay": {"MediationAppKey": "babycare-play-mediation", "NetworkAppKey": "babycare-play-network",
                           "InterstitialUnit": "babycare-play-interstitial", "RewardedUnit": "babycare-play-rewarded",
                           "BannerUnit": "babycare-play-banner"},
            "Amazon": {"MediationAppKey": "babycare-amazon-mediation", "NetworkAppKey": "babycare-amazon-network",
                       "InterstitialUnit": "babycare-amazon-interstitial", "RewardedUnit": "babycare-amazon-rewarded",
                       "BannerUnit": "babycare-amazon-banner"}},
        "Keystore": {"Path": "keys/babycare.keystore", "PasswordVariable": "BABYCARE_KEYSTORE_PASSWORD",
                     "PasswordFile": "keys/keystore-password"},
    }


def write(relative, data):
    with open(os.path.join(CONTENT, relative), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    for name, tree in (("Ban", ban()), ("Big", big()), ("Inhouse_Ads", inhouse_ads()), ("AdC", adc()),
                       ("Notification", notification())):
        write(os.path.join("templates", name + ".json"), tree)
    write(os.path.join("scenes", "Test.json"), {"objects": test_scene()})
    write(os.path.join("scenes", "NativeAdScene.json"), {"objects": native_ad_scene()})
    write("ads.json", ids())


if __name__ == "__main__":
    main()
