#!/usr/bin/env python3
"""Draws every picture of the game and writes them into assets/, and the
application icon at the sizes a desktop asks for into desktop/icons/.

Run by hand from the repository root: python3 tools/make_art.py
The build embeds or installs the written files; it never runs this script.
With --check it writes nothing and fails if a committed file differs from
what it would write (the tests run it so).
Standard library only: tools/picture.py writes the BMP, ICO and PNG bytes.
"""

import math
import pathlib
import sys

from picture import BLACK, KEY, Picture, bmp_bytes, enlarged, ico_bytes, png_bytes

WHITE = (255, 255, 255)
RED = (229, 22, 22)
NEAR_BLACK = (7, 1, 1)
GREEN = (0, 255, 0)

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
ICONS = ROOT / "desktop" / "icons"


# ---------------------------------------------------------------- sprites

PUMPKIN = [
    "................",
    "........gG......",
    ".......gG.......",
    "...ddrogGordd...",
    "..dOOroooorood..",
    ".dOOoroooorooed.",
    ".dooxroooorxoed.",
    ".doxxxooooxxxed.",
    ".doxxxooooxxxed.",
    ".doooroxxorooed.",
    ".dxooroooorooxd.",
    ".doxxxxxxxxxxed.",
    ".dooxoxxxxoxoed.",
    "..deooroooroed..",
    "...ddeeeeeedd...",
    "................",
]
PUMPKIN_PAL = {"o": (255, 148, 28), "O": (255, 198, 104), "r": (232, 118, 16), "d": (212, 96, 12),
               "e": (176, 74, 8), "x": (56, 14, 0), "g": (70, 170, 40), "G": (30, 105, 25)}

HAT = [
    "................",
    "...........pp...",
    "..........pPp...",
    ".........pPp....",
    "........pPpq....",
    ".......pPppq....",
    ".......pPppq....",
    "......pPpppqq...",
    "......pPppppq...",
    ".....yYyyyyyyy..",
    ".....yYykkkyyy..",
    "..qPPpyyyyyyypq.",
    ".qpPPpppppppppq.",
    "..qqqqqqqqqqqqq.",
    "................",
    "................",
]
HAT_PAL = {"p": (104, 40, 158), "P": (150, 86, 204), "q": (62, 18, 98),
           "y": (255, 214, 0), "Y": (255, 246, 150)}

GHOST = [
    "................",
    "......wwww......",
    "....wwwwwwwg....",
    "...wwwwwwwwwg...",
    "..wwwwwwwwwwwg..",
    "..wwkkwwwkkwwg..",
    "..wwkkwwwkkwwg..",
    ".wwwwwwwwwwwwwg.",
    ".wwwwwwkkwwwwwg.",
    "..wwwwwkkwwwwg..",
    "..wwwwwwwwwwwg..",
    "..wwwwwwwwwwgg..",
    "..wwwwwwwwwwgg..",
    "..wgwwwgwwwggg..",
    "..g..wg..wg..g..",
    "................",
]
GHOST_PAL = {"w": (255, 255, 255), "g": (176, 180, 196)}

WISP = [
    "................",
    ".....hhhhh......",
    "...hhssssssm....",
    "..hsssssssssm...",
    "..ssksssssksm...",
    ".sskskssskskmm..",
    ".ssssssssssssm..",
    ".skssssssssksm..",
    ".sskkkkkkkkssm..",
    "..sskrrrrksssm..",
    "..sssskkksssm...",
    "...ssssssssmm...",
    "....ssssssmsm...",
    ".......sssmm....",
    ".........smmm...",
    "................",
]
WISP_PAL = {"s": (168, 238, 148), "h": (222, 255, 208), "m": (104, 180, 92), "r": (236, 96, 110)}

SKULL = [
    "................",
    ".....wwwwww.....",
    "...wwwwwwwwww...",
    "..wwwwwwwwwwwg..",
    "..wwwwwwwwwwwg..",
    "..wkkkwwwwkkkg..",
    "..wkkkwwwwkkkg..",
    "..wwkkwwwwkkgg..",
    "..wwwwwkkwwwwg..",
    "...wwwwkkwwwg...",
    "....gwwwwwwg....",
    "....wkwkwkwg....",
    "....wwwwwwwg....",
    ".....gggggg.....",
    "................",
    "................",
]
SKULL_PAL = {"w": (246, 244, 234), "g": (168, 164, 156)}


def night_tile(pic, x0):
    pic.rect(x0, 0, x0 + 15, 15, (18, 32, 96))
    pic.rect(x0, 0, x0 + 15, 0, (54, 76, 150))
    pic.rect(x0, 0, x0, 15, (54, 76, 150))
    pic.rect(x0 + 1, 15, x0 + 15, 15, (6, 12, 46))
    pic.rect(x0 + 15, 1, x0 + 15, 15, (6, 12, 46))
    pic.rect(x0 + 1, 1, x0 + 14, 1, (34, 52, 124))
    pic.rect(x0 + 1, 1, x0 + 1, 14, (34, 52, 124))
    for x, y in ((5, 5), (11, 9), (8, 12)):
        pic.put(x0 + x, y, (70, 96, 170))


def make_sprites():
    pic = Picture(96, 16, KEY)
    dark = {"k": BLACK}
    for cell, (rows, pal) in enumerate(((PUMPKIN, PUMPKIN_PAL), (HAT, HAT_PAL), (GHOST, GHOST_PAL),
                                        (WISP, WISP_PAL), (SKULL, SKULL_PAL))):
        pic.grid(16 * cell, 0, rows, {**pal, **dark})
        pic.outline(16 * cell, 0, 16, 16, BLACK)
    night_tile(pic, 80)
    return pic


# ---------------------------------------------------------------- backdrop

SKY = (0, 25, 80)
MOON = (255, 150, 30)
MOON_RIM = (255, 196, 96)
WINDOW = (255, 150, 36)
WINDOW_GLOW = (255, 214, 110)

BAT = [
    "k....k.k....k",
    "kk...kkk...kk",
    "kkkk.kkk.kkkk",
    ".kkkkkkkkkkk.",
    "..k.kkkkk.k..",
    "......k......",
]
BAT_SMALL = [
    "k..k.k..k",
    "kk.kkk.kk",
    ".kkkkkkk.",
    "..k.k.k..",
]


def triangle_roof(pic, x0, x1, top, base):
    """A pointed roof over columns x0..x1, apex at row top, resting on row base."""
    for y in range(top, base + 1):
        half = (x1 - x0 + 1) / 2 * (y - top + 1) / (base - top + 1)
        mid = (x0 + x1) / 2
        pic.rect(round(mid - half + 0.5), y, round(mid + half - 0.5), y, BLACK)


def castle(pic):
    pic.rect(14, 146, 44, 182, BLACK)            # curtain wall
    for x in range(14, 45, 4):                   # battlements
        pic.rect(x, 143, x + 1, 145, BLACK)
    pic.rect(8, 128, 17, 182, BLACK)             # left tower
    triangle_roof(pic, 6, 19, 112, 127)
    pic.rect(24, 116, 35, 182, BLACK)            # keep
    triangle_roof(pic, 22, 37, 96, 115)
    pic.line(29, 90, 29, 96, BLACK)              # flagpole
    pic.rect(30, 90, 32, 91, BLACK)
    pic.rect(40, 134, 48, 182, BLACK)            # right tower
    for x in (40, 43, 46):
        pic.rect(x, 131, x + 1, 133, BLACK)
    for x, y, h in ((12, 134, 3), (28, 122, 3), (30, 132, 3), (44, 140, 2), (19, 152, 2), (36, 154, 2)):
        pic.rect(x, y, x + 1, y + h - 1, WINDOW)
        pic.put(x, y, WINDOW_GLOW)
    pic.rect(28, 170, 31, 182, (150, 66, 10))    # lit gate
    pic.rect(29, 169, 30, 169, (150, 66, 10))


def bare_tree(pic):
    trunk = (78, 190)
    pic.line(trunk[0], trunk[1], 79, 150, BLACK, thick=3)
    for branch in (((79, 168), (68, 150), 2), ((80, 160), (91, 142), 2), ((79, 150), (73, 134), 2),
                   ((80, 150), (86, 130), 1), ((70, 153), (63, 148), 1), ((88, 146), (94, 145), 1),
                   ((74, 138), (69, 131), 1), ((85, 135), (90, 128), 1), ((73, 134), (76, 126), 1),
                   ((68, 150), (66, 141), 1), ((91, 142), (93, 136), 1)):
        (x0, y0), (x1, y1), thick = branch
        pic.line(x0, y0, x1, y1, BLACK, thick)


def make_backdrop():
    pic = Picture(96, 208, SKY)
    for x, y in ((8, 12), (30, 6), (47, 22), (14, 58), (90, 70), (52, 78), (6, 92), (88, 104), (38, 44)):
        pic.put(x, y, (90, 112, 176))
    for x, y in ((22, 30), (60, 56), (76, 86)):
        pic.put(x, y, (150, 164, 210))
    cx, cy = 71.5, 21.5                          # crescent moon: a disc less an offset disc
    for y in range(6, 38):
        for x in range(52, 92):
            inner = math.hypot(x - cx, y - cy)
            bite = math.hypot(x - cx - 5, y - cy + 4)
            if inner <= 11.5 and bite > 10.5:
                pic.put(x, y, MOON_RIM if bite <= 12 or inner > 10.5 else MOON)
    pic.grid(12, 36, BAT, {"k": BLACK})
    pic.grid(40, 62, BAT, {"k": BLACK})
    pic.grid(58, 46, BAT_SMALL, {"k": BLACK})
    pic.grid(28, 78, BAT_SMALL, {"k": BLACK})
    for x in range(96):                          # the hill, rounded at its top
        top = 178 + round(0.0042 * (x - 34) ** 2)
        pic.rect(x, min(top, 200), x, 207, BLACK)
    castle(pic)
    bare_tree(pic)
    return pic


# ---------------------------------------------------------------- panel

BRICK = (122, 64, 34)
BRICK_LIGHT = (160, 94, 52)
BRICK_SHADE = (80, 40, 20)
MORTAR = (46, 30, 22)


def make_panel():
    pic = Picture(108, 240, BLACK)
    pic.rect(5, 224, 102, 238, MORTAR)
    for course, top in enumerate((224, 232)):
        offset = 4 * course
        for left in range(5 - offset, 103, 8):
            x0, x1 = max(left, 5), min(left + 6, 102)
            if x1 < x0:
                continue
            tint = ((left * 7 + course * 3) % 3 - 1) * 8
            body = tuple(max(0, min(255, c + tint)) for c in BRICK)
            pic.rect(x0, top, x1, top + 5, body)
            pic.rect(x0, top, x1, top, BRICK_LIGHT)
            pic.rect(x0, top + 5, x1, top + 5, BRICK_SHADE)
            if x1 == left + 6:
                pic.rect(x1, top + 1, x1, top + 5, BRICK_SHADE)
    return pic


# ---------------------------------------------------------------- "Next"

NEXT = [                                      # rows 2 to 8
    "..w...w.................",
    "..ww..w.............w...",
    "..www.w..ww..w...w.www..",
    "..w.www.w..w..w.w...w...",
    "..w..ww.wwww...w....w...",
    "..w...w.w.....w.w...w...",
    "..w...w..www.w...w..ww..",
]


def make_next():
    pic = Picture(24, 11, KEY)
    pic.grid(0, 2, NEXT, {"w": WHITE})
    eight = [(dx, dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1) if dx or dy]
    ring = [(x, y) for y in range(11) for x in range(24) if pic.get(x, y) == KEY and any(
        0 <= x + dx < 24 and 0 <= y + dy < 11 and pic.get(x + dx, y + dy) == WHITE for dx, dy in eight)]
    for x, y in ring:
        pic.put(x, y, RED)
    return pic


# ---------------------------------------------------------------- frame

LIGHT = (236, 54, 54)
LIGHTER = (233, 38, 38)
SHADE = (150, 14, 14)
DARK = (92, 9, 9)
TITLE_ROWS = 21
SIDE = 6


def frame_colour(x, y, w, h):
    """The colour of one pixel of a frame around a w x h window."""
    right, bottom = w - 1 - x, h - 1 - y
    if min(x, y, right, bottom) == 0:
        return BLACK
    inner_x = SIDE <= x <= w - 1 - SIDE
    inner_y = TITLE_ROWS <= y <= h - 1 - SIDE
    if inner_x and inner_y:
        return WHITE                              # the window's inside
    if (SIDE - 1 <= x <= w - SIDE and TITLE_ROWS - 1 <= y <= h - SIDE):
        return NEAR_BLACK                         # the line round the inside
    if right == 1 or bottom == 1:
        return DARK
    if x == 1 or y == 1:
        return LIGHT
    if x == SIDE - 2 and y >= TITLE_ROWS - 2 and bottom >= SIDE - 1:
        return SHADE                              # inner slope of the left bar
    if y == TITLE_ROWS - 2 and SIDE - 2 <= x <= w - SIDE:
        return SHADE                              # inner slope of the title bar
    if right == SIDE - 2 and y >= TITLE_ROWS - 1:
        return LIGHT                              # inner slope of the right bar
    if bottom == SIDE - 2 and x >= SIDE - 1:
        return LIGHT                              # inner slope of the bottom bar
    if y == 2 and 2 <= x <= w - 3:
        return LIGHTER
    return RED


def make_frame_pieces():
    w, h = 120, 267
    whole = Picture(w, h)
    for y in range(h):
        for x in range(w):
            whole.put(x, y, frame_colour(x, y, w, h))
    return {
        "frame_top_left.bmp": whole.crop(0, 0, 32, TITLE_ROWS),
        "frame_top_right.bmp": whole.crop(w - 32, 0, 32, TITLE_ROWS),
        "frame_bottom_left.bmp": whole.crop(0, h - SIDE, 32, SIDE),
        "frame_bottom_right.bmp": whole.crop(w - 32, h - SIDE, 32, SIDE),
        "frame_left.bmp": whole.crop(0, TITLE_ROWS, SIDE, 15),
        "frame_right.bmp": whole.crop(w - SIDE, TITLE_ROWS, SIDE, 15),
    }


# ---------------------------------------------------------------- glyphs and icon

CLOSE = [                                     # rows 3 to 12
    "...ww.....ww....",
    "...wwws..wwws...",
    "....wwws.wwss...",
    ".....wwwwwss....",
    "......wwwss.....",
    "......wwwws.....",
    ".....wwwswws....",
    "....wwws..wws...",
    "...wwws....wws..",
    "....ss......ss..",
]


def make_close():
    pic = Picture(16, 16, GREEN)
    pic.grid(0, 3, CLOSE, {"w": WHITE, "s": (63, 57, 51)})
    return pic


def icon_body_colour(x, y):
    """Shaded pumpkin rind at (x, y), or None outside the body."""
    cx, cy, rx, ry = 15.5, 18.0, 14.6, 11.4
    u, v = (x - cx) / rx, (y - cy) / ry
    if u * u + v * v > 1.0:
        return None
    width = math.sqrt(max(0.0, 1.0 - v * v))
    for k in (0.36, 0.72):                       # ribs curve with the body
        if any(abs(u - side * k * width) < 0.045 for side in (-1, 1)):
            return (206, 96, 12)
    light = -0.55 * u - 0.65 * v
    if light > 0.7:
        return (255, 178, 70)
    if light < -0.45:
        return (196, 84, 10)
    return (246, 132, 22)


ICON_GRIN = [                                     # columns 6 to 25, rows 19 to 24
    "y..................y",
    "yyyy..yyyyyyyy..yyyy",
    ".yyyyyyyyyyyyyyyyyy.",
    "..yyyyyyy..yyyyyyy..",
    "....yyyyy..yyyyy....",
    "......yyyyyyyy......",
]


def icon_face(x, y):
    """True where the carved, glowing face shows."""
    for ex in (10, 21):                          # triangle eyes, point up
        if 11 <= y <= 14 and abs(x - ex) <= (y - 11) * 0.75 + 0.5:
            return True
    if 16 <= y <= 17 and abs(x - 15.5) <= y - 15.5:
        return True                              # nose
    if 19 <= y <= 24 and 6 <= x <= 25:
        return ICON_GRIN[y - 19][x - 6] == "y"
    return False


def make_icon():
    pic = Picture(32, 32, KEY)
    for y in range(32):
        for x in range(32):
            rind = icon_body_colour(x, y)
            if rind is not None:
                pic.put(x, y, (70, 22, 0) if icon_face(x, y) else rind)
    stem = [(15, 8), (15, 7), (16, 6), (16, 5), (17, 4), (17, 3), (18, 2)]
    for x, y in stem:
        pic.rect(x - 1, y, x + 1, y, (70, 170, 40))
        pic.put(x + 1, y, (30, 105, 25))
    pic.rect(19, 4, 22, 5, (56, 150, 40))       # a leaf
    pic.put(23, 5, (56, 150, 40))
    pic.outline(0, 0, 32, 32, (40, 14, 0))
    return pic


ICON_SMALL = [                                    # the icon redrawn for 16 pixels
    "................",
    "................",
    "........gG......",
    "........gGLLL...",
    ".....llogGd.....",
    "...lloooooord...",
    "..llroooooorod..",
    ".llofoooooofood.",
    ".llfffoooofffod.",
    ".loooooffoooood.",
    ".lofoooooooofdd.",
    ".loffoffffoffdd.",
    "..oofffoofffdd..",
    "...oroooooodd...",
    ".....oooodd.....",
    "................",
]
ICON_PALETTE = {"o": (246, 132, 22), "l": (255, 178, 70), "d": (196, 84, 10), "r": (206, 96, 12),
                "f": (70, 22, 0), "g": (70, 170, 40), "G": (30, 105, 25), "L": (56, 150, 40)}


def make_icon_small():
    pic = Picture(16, 16, KEY)
    pic.grid(0, 0, ICON_SMALL, ICON_PALETTE)
    pic.outline(0, 0, 16, 16, (40, 14, 0))
    return pic


# The desktop's icon sizes. Each is a whole-factor enlargement of the
# largest drawing that divides it: the 32-pixel icon, or the 16-pixel one
# for the sizes 32 does not divide.
ICON_SIZES = (16, 32, 48, 64, 128, 256)


def icon_files():
    drawings = {32: make_icon(), 16: make_icon_small()}
    files = {}
    for size in ICON_SIZES:
        base = max(b for b in drawings if size % b == 0)
        files[ICONS / f"gloomtide-{size}.png"] = png_bytes(enlarged(drawings[base], size // base))
    return files


def all_files():
    sprites = make_sprites()
    pictures = {
        "sprites.bmp": sprites,
        "backdrop.bmp": make_backdrop(),
        "panel.bmp": make_panel(),
        "next.bmp": make_next(),
        "close.bmp": make_close(),
        "weblink.bmp": sprites.crop(0, 0, 16, 16),   # the lantern again
        **make_frame_pieces(),
    }
    files = {ASSETS / name: bmp_bytes(pic) for name, pic in pictures.items()}
    files[ASSETS / "gloomtide.ico"] = ico_bytes(make_icon())
    files.update(icon_files())
    return files


def main():
    files = all_files()
    if sys.argv[1:] == ["--check"]:
        stale = [path for path, data in files.items() if not path.is_file() or path.read_bytes() != data]
        for path in stale:
            print(f"{path.relative_to(ROOT)} is not what tools/make_art.py draws: run it and commit the result")
        sys.exit(1 if stale else 0)
    if sys.argv[1:]:
        sys.exit("usage: make_art.py [--check]")
    for path, data in files.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    print(f"wrote {len(files)} files into {ASSETS.relative_to(ROOT)}/ and {ICONS.relative_to(ROOT)}/")


if __name__ == "__main__":
    main()
