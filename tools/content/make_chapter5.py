#!/usr/bin/env python3
"""Writes chapter 5's templates (Mission5, Anim4, Anim5 and their clips) from the layout below.
The JSON is what ships; edit here and run again so the three views stay in one place.
`--out DIR` writes them elsewhere; a test does so and compares them with the shipped files."""
import argparse
import json
import os

_args = argparse.ArgumentParser(description=__doc__)
_args.add_argument("--out", help="folder to write into (default: content/prefabs)")
ROOT = _args.parse_args().out or os.path.join(os.path.dirname(__file__), "..", "..", "content", "prefabs")
os.makedirs(ROOT, exist_ok=True)
CLEAR = [1, 1, 1, 0]


def img(name, pos, size, sprite=None, ray=False, color=None, rot=None, extra=None, children=None, active=True):
    comp = {"type": "Image", "m_RaycastTarget": ray}
    if sprite:
        comp["m_Sprite"] = "textures/" + sprite
    if color is not None:
        comp["m_Color"] = color
    o = {"name": name, "rect": {"pos": pos, "size": size}, "components": [comp] + (extra or [])}
    if rot is not None:
        o["rect"]["rot"] = rot
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def call(target, comp, method, arg=None):
    c = {"m_Target": target, "m_Component": comp, "m_Method": method}
    if arg is not None:
        c["m_Arg"] = arg
    return c


def button(*calls, transition=None):
    b = {"type": "Button", "m_OnClick": list(calls)}
    if transition:
        b["m_Transition"] = transition
    return b


def op(kind, name, **fields):
    c = {"type": kind, "m_OperationName": name}
    c.update(fields)
    return c


def full(name, comps, children, active=True):
    o = {"name": name, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
         "components": comps, "children": children}
    if not active:
        o["active"] = False
    return o


def arrow(name, pos, rot, target, comp, method):
    return img(name, pos, [80, 80], "M5Arrow", True, rot=rot, extra=[button(call(target, comp, method))])


M = "@"
# ---- the hall (base view) ----
hall = [
    img("HallBg", [0, 0], [1136, 640], "M5Hall_Bg"),
    img("WindowLight", [-400, 150], [170, 200], "M5HallWindow"),
    img("Curtain", [-400, 150], [190, 220], "M5Curtain"),
    img("RemoveM5Curtain", [-400, 150], [190, 220], None, True, CLEAR,
        extra=[op("GetOrSetItem", "RemoveM5Curtain", m_NeedItemName="M5Key3", m_ItemDestroy=True,
                  m_FloatingTextId="3702", m_HideImages=["@Curtain:Image"],
                  m_RayCastFalseImages=["@RemoveM5Curtain:Image"])]),
    img("LampBoxOpen", [-400, -170], [150, 120], "M5LampOpen"),
    img("BreakM5Box", [-400, -170], [150, 120], "M5LampBox", True,
        extra=[op("GetOrSetItem", "BreakM5Box", m_NeedItemName="M5Key4", m_ItemDestroy=True, m_DelayStart=1.0,
                  m_FloatingTextId="3703", m_HideImages=["@BreakM5Box:Image"],
                  m_RayCastFalseImages=["@BreakM5Box:Image"])]),
    # The beams: window -> round mirror, lamp -> square mirror, both mirrors -> the ice.
    img("Light0", [-240, 170], [260, 36], "M5Beam", color=CLEAR, rot=-5),
    img("Light1", [-240, -160], [260, 36], "M5Beam", color=CLEAR, rot=5),
    img("Light2", [21, 15], [380, 44], "M5Beam", color=CLEAR, rot=-54),
    img("SetMirrow1", [-90, 180], [110, 110], "M5MirrowSpot1", True,
        extra=[button(call(M, "Mission5", "Btn_SetMirrow1"), transition="None")]),
    img("Mirrow1", [-90, 180], [100, 100], "M5Mirrow1", color=CLEAR),
    img("SetMirrow2", [-90, -150], [110, 110], "M5MirrowSpot2", True,
        extra=[button(call(M, "Mission5", "Btn_SetMirrow2"), transition="None")]),
    img("Mirrow2", [-90, -150], [100, 100], "M5Mirrow2", color=CLEAR),
    img("Theatre", [110, 140], [200, 160], "M5Theatre", True,
        extra=[button(call("@Pop5Puppet", "Pop5Puppet", "Btn_Open"))]),
    img("GetM5Door2", [150, -180], [90, 90], "M5Door2", False, CLEAR,
        extra=[op("GetOrSetItem", "GetM5Door2", m_GetItemName=["M5Door2"],
                  m_InVisiableImages=["@GetM5Door2:Image"], m_RayCastFalseImages=["@GetM5Door2:Image"])]),
    img("IceBox", [150, -180], [150, 150], "M5Ice", True),
    img("Door", [330, 20], [190, 340], "M5Door"),
    img("DoorPiece", [330, -10], [90, 90], "M5Door2", color=CLEAR),
    img("Finish", [330, 20], [190, 340], "M5DoorLight", False, CLEAR,
        extra=[button(call(M, "Mission5", "Btn_Finish"), transition="None")]),
    img("SetM5Door", [330, -10], [120, 120], None, True, CLEAR,
        extra=[op("GetOrSetItem", "SetM5Door", m_NeedItemName="M5Door2", m_ItemDestroy=True,
                  m_FloatingTextId="2070", m_ShowImages=["@DoorPiece:Image", "@Finish:Image"],
                  m_RayCastFalseImages=["@SetM5Door:Image"], m_RayCastTrueImages=["@Finish:Image"])]),
    img("Web3", [-20, 260], [110, 90], "M5Web", True, extra=[button(call("@Pop5Spider3", "Pop5Spider3", "Btn_Open"))]),
    arrow("ToAttic", [-430, 0], 180, "@Panel2", "PanelBase", "Btn_Open"),
    arrow("ToTower", [330, -250], 0, "@Panel3", "PanelBase", "Btn_Open"),
]

back = lambda: img("Back", [0, -270], [80, 80], "M5Arrow", True, rot=-90,
                   extra=[button(call(M, "Mission5", "Btn_ClosePanel"))])

attic = full("Panel2", [{"type": "PanelBase"}], [
    img("AtticBg", [0, 0], [1136, 640], "M5Attic_Bg", True),
    img("Shelf", [-200, 150], [260, 40], "M5Shelf"),
    img("GetM5Key3", [-200, 200], [70, 70], "M5Key3", True,
        extra=[op("GetOrSetItem", "GetM5Key3", m_GetItemName=["M5Key3"],
                  m_InVisiableImages=["@Panel2/GetM5Key3:Image"],
                  m_RayCastFalseImages=["@Panel2/GetM5Key3:Image"])]),
    img("Ladder1", [-200, -60], [120, 360], "M5Ladder"),
    img("GetSetM5Ladder1", [-200, -60], [130, 360], None, True, CLEAR,
        extra=[op("GetSetItem", "GetSetM5Ladder1", m_ItemName="M5Ladder", m_FirsetGet=True,
                  m_NeedItemName="M5Ladder", m_HideImages=["@Panel2/Ladder1:Image"],
                  m_RayCastFalseImages=["@Panel2/GetM5Key3:Image"])]),
    img("Web1", [300, 200], [140, 120], "M5Web", True, extra=[button(call("@Pop5Spider1", "Pop5Spider1", "Btn_Open"))]),
    # Decoration: its rusted padlock takes no key, and says so.
    img("Trunk", [280, -180], [240, 150], "M5Trunk", True, extra=[{"type": "ComponentFloatingText", "m_TextId": "4203"}]),
    back(),
], active=False)

tower = full("Panel3", [{"type": "PanelBase"}], [
    img("TowerBg", [0, 0], [1136, 640], "M5Tower_Bg", True),
    img("Poster", [-380, 60], [220, 280], "M5Poster"),
    img("ShutterOpen", [0, 120], [260, 260], "M5TowerWindow"),
    img("Shutter", [0, 120], [260, 260], "M5Shutter", color=CLEAR),
    img("CloseM5Window", [0, 120], [260, 260], None, True, CLEAR,
        extra=[op("GetOrSetItem", "CloseM5Window", m_ShowImages=["@Panel3/Shutter:Image"],
                  m_RayCastFalseImages=["@Panel3/CloseM5Window:Image"],
                  m_RayCastTrueImages=["@Panel3/Balloon/GetM5Mirrow2:Image"])]),
    img("Balloon", [100, -60], [120, 200], "M5Balloon", True,
        extra=[button(call(M, "Mission5", "Btn_MoveBalloon"), transition="None")],
        children=[img("GetM5Mirrow2", [0, -70], [70, 70], "M5Mirrow2", False,
                      extra=[op("GetOrSetItem", "GetM5Mirrow2", m_GetItemName=["M5Mirrow2"],
                                m_InVisiableImages=["@Panel3/Balloon/GetM5Mirrow2:Image"],
                                m_RayCastFalseImages=["@Panel3/Balloon/GetM5Mirrow2:Image"])])]),
    img("Hook", [330, 200], [80, 60], "M5Hook"),
    img("GetM5Key4", [330, 160], [70, 70], "M5Key4", False,
        extra=[op("GetOrSetItem", "GetM5Key4", m_GetItemName=["M5Key4"],
                  m_InVisiableImages=["@Panel3/GetM5Key4:Image"],
                  m_RayCastFalseImages=["@Panel3/GetM5Key4:Image"])]),
    img("Ladder2", [330, -70], [120, 360], "M5Ladder", color=CLEAR),
    img("GetSetM5Ladder2", [330, -70], [130, 360], None, True, CLEAR,
        extra=[op("GetSetItem", "GetSetM5Ladder2", m_ItemName="M5Ladder", m_NeedItemName="M5Ladder",
                  m_FloatingTextId="3704", m_ShowImages=["@Panel3/Ladder2:Image"])]),
    img("Web2", [-120, -220], [120, 100], "M5Web", True, extra=[button(call("@Pop5Spider2", "Pop5Spider2", "Btn_Open"))]),
    back(),
], active=False)

# ---- the puppet theatre ----
XS = [-180, -60, 60, 180]
lines, triggers, pulls = [], [], []
for i, x in enumerate(XS):
    lines.append({"name": "Line%d" % i, "rect": {"pos": [x, 150], "size": [2, 150], "pivot": [0.5, 1]},
                  "components": [],
                  "children": [
                      {"name": "Cord", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "size": [6, 0]},
                       "components": [{"type": "Image", "m_Sprite": "textures/M5String", "m_RaycastTarget": False}]},
                      {"name": "Toy%d" % i, "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 1],
                                                    "pos": [0, 0], "size": [90, 110]},
                       "components": [{"type": "Image", "m_Sprite": "textures/M5Toy%d" % i, "m_RaycastTarget": False}]}]})
    triggers.append(img("Trigger%d" % i, [x, 10], [110, 280], None, True, CLEAR, extra=[button(transition="None")]))
    pulls.append(img("Pull%d" % i, [x, -168], [64, 48], "M5Pull", True,
                     extra=[button(call("@Pop5Puppet", "Pop5Puppet", "Btn_DownClick", i))]))
puppet = {"name": "Pop5Puppet", "active": False, "rect": {"size": [600, 400]},
          "components": [{"type": "Pop5Puppet", "m_OpreationName": "OpenM5Puppet",
                          "m_Operations": ["@Pop5Puppet/GetM5Mirrow1:GetOrSetItem"],
                          "m_Triggers": ["@Pop5Puppet/Trigger%d:Image" % i for i in range(4)],
                          "m_ShowImages": ["@Pop5Puppet/GetM5Mirrow1:Image"],
                          "m_RayCastTrueImages": ["@Pop5Puppet/GetM5Mirrow1:Image"],
                          "m_LineTrans": ["@Pop5Puppet/Line%d" % i for i in range(4)],
                          "m_ToyTrans": ["@Pop5Puppet/Line%d/Toy%d" % (i, i) for i in range(4)],
                          "m_OrderKey": [2, 0, 3, 1], "m_HeightKey": [1, 3, 0, 2]},
                         {"type": "ComponentSkip", "m_Lock": "@Pop5Puppet:Pop5Puppet", "m_NeedPreOperation": "",
                          "SkipID": "M5Puppet"}],
          "children": [img("StageBg", [0, 0], [600, 400], "M5PuppetStage")] + lines + triggers + pulls + [
              img("GetM5Mirrow1", [0, -120], [80, 80], "M5Mirrow1", False, CLEAR,
                  extra=[op("GetOrSetItem", "GetM5Mirrow1", m_GetItemName=["M5Mirrow1"],
                            m_InVisiableImages=["@Pop5Puppet/GetM5Mirrow1:Image"],
                            m_RayCastFalseImages=["@Pop5Puppet/GetM5Mirrow1:Image"])])]}


def spider_pop(n, spin):
    comp = {"type": "Pop5Spider%d" % n, "m_SpiderTrans": "@Pop5Spider%d/Spider" % n}
    kids = [img("WebBg", [0, 0], [600, 400], "M5WebBg")]
    if spin:
        comp["m_RotateTrans"] = "@Pop5Spider%d/Wheel" % n
        kids.append(img("Wheel", [0, 0], [150, 150], "M5Wheel"))
    kids.append(img("Spider", [0, -100], [70, 70], "M5Spider", True,
                    extra=[button(call("@Pop5Spider%d" % n, "Pop5Spider%d" % n, "Btn_SpiderClick"),
                                  transition="None")]))
    return {"name": "Pop5Spider%d" % n, "active": False, "rect": {"size": [600, 400]},
            "components": [comp], "children": kids}


mission = full("Mission5", [{
    "type": "Mission5",
    "m_CloseDestroy": True,
    "m_OperationDatas": [{"m_ChapterOperationDatas": [
        "@RemoveM5Curtain:GetOrSetItem", "@BreakM5Box:GetOrSetItem", "@GetM5Door2:GetOrSetItem",
        "@SetM5Door:GetOrSetItem", "@Panel2/GetSetM5Ladder1:GetSetItem", "@Panel2/GetM5Key3:GetOrSetItem",
        "@Panel3/GetSetM5Ladder2:GetSetItem", "@Panel3/GetM5Key4:GetOrSetItem",
        "@Panel3/CloseM5Window:GetOrSetItem", "@Panel3/Balloon/GetM5Mirrow2:GetOrSetItem"]}],
    "m_ChapterLocks": [{"m_Locks": []}],
    "m_Panels": ["@Panel2:PanelBase", "@Panel3:PanelBase"],
    "m_Pops": ["@Pop5Puppet:Pop5Puppet", "@Pop5Spider1:Pop5Spider1", "@Pop5Spider2:Pop5Spider2",
               "@Pop5Spider3:Pop5Spider3"],
    "m_BalloonTrans": "@Panel3/Balloon",
    "m_GetM5Key3": "@Panel2/GetM5Key3:Image",
    "m_GetM5Key4": "@Panel3/GetM5Key4:Image",
    "m_IceBox": "@IceBox:Image",
    "m_GetM5Door2": "@GetM5Door2:Image",
    "m_SetMirrowTriggers": ["@SetMirrow1:Image", "@SetMirrow2:Image"],
    "m_Mirrows": ["@Mirrow1:Image", "@Mirrow2:Image"],
    "m_Lights": ["@Light0:Image", "@Light1:Image", "@Light2:Image"]}],
    hall + [attic, tower, puppet, spider_pop(1, True), spider_pop(2, True), spider_pop(3, False)])


def write(name, header, obj):
    with open(os.path.join(ROOT, name + ".json"), "w", encoding="utf-8") as f:
        f.write(header)
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


write("Mission5", "// Chapter 5: the hall of light, the attic (Panel2) and the tower (Panel3), the puppet theatre\n"
      "// and three spider close-ups. Written by tools/content/make_chapter5.py; the chain is in\n"
      "// content/CHAPTER5.md.\n", mission)


def anim(name, caption, shapes, length, event, tracks):
    backdrop = {"name": "Backdrop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                "components": [{"type": "Image", "m_Color": "#24323F", "m_RaycastTarget": True}]}
    label = {"name": "Caption", "rect": {"pos": [0, -230], "size": [900, 60]},
             "components": [{"type": "Text", "m_BestFit": True, "m_MinFontSize": 20, "m_FontSize": 28,
                             "m_Color": "#F4EBD9", "m_Alignment": "MiddleCenter",
                             "m_RaycastTarget": False},
                            {"type": "LanguageLabel", "m_TextId": caption}]}
    root = full(name, [{"type": "AnimationEvent"}, {"type": "Animation", "m_Clip": "prefabs/AnimClip_" + name}],
                [backdrop] + shapes + [label])
    write(name, "// Chapter 5's %s animation; written by tools/content/make_chapter5.py.\n"
          % ("opening" if name == "Anim4" else "closing"), root)
    clip = {"length": length, "tracks": tracks, "events": [{"t": length, "method": event}]}
    with open(os.path.join(ROOT, "AnimClip_" + name + ".json"), "w", encoding="utf-8") as f:
        f.write("// Keys of %s; its story event on the last frame.\n" % name)
        json.dump(clip, f, indent=1)
        f.write("\n")


anim("Anim4", "3700",
     [img("Hall", [0, 30], [760, 428], "M5Hall_Bg"), img("Glow", [0, 40], [300, 300], "M5Glow")],
     3.0, "Anim4",
     [{"path": "Hall", "property": "scale", "keys": [{"t": 0, "v": [1.3, 1.3]}, {"t": 2.5, "v": [1, 1]}]},
      {"path": "Glow", "property": "alpha", "keys": [{"t": 0, "v": 0}, {"t": 1.5, "v": 1}, {"t": 3, "v": 0.3}]},
      {"path": "Caption", "property": "alpha", "keys": [{"t": 0, "v": 0}, {"t": 1, "v": 1}]}])
anim("Anim5", "3701",
     [img("Sky", [0, 30], [760, 428], "M5Dawn"), img("DoorL", [-95, 30], [190, 400], "M5DoorHalf"),
      dict(img("DoorR", [95, 30], [190, 400], "M5DoorHalf"), rect={"pos": [95, 30], "size": [190, 400], "scale": [-1, 1]}), img("Glow", [0, 40], [400, 400], "M5Glow")],
     5.0, "Anim5",
     [{"path": "DoorL", "property": "anchoredPosition", "keys": [{"t": 0.5, "v": [-95, 30]}, {"t": 2.5, "v": [-290, 30]}]},
      {"path": "DoorR", "property": "anchoredPosition", "keys": [{"t": 0.5, "v": [95, 30]}, {"t": 2.5, "v": [290, 30]}]},
      {"path": "Glow", "property": "scale", "keys": [{"t": 0, "v": [0.3, 0.3]}, {"t": 3, "v": [2, 2]}]},
      {"path": "Caption", "property": "alpha", "keys": [{"t": 0, "v": 0}, {"t": 2, "v": 0}, {"t": 3, "v": 1}]}])
