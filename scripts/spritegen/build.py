"""Runs every drawing module and writes the sprites and the manifest."""

from . import core, characters, products, floor, ui, icons


def run(root):
    core.SPRITES.clear()
    core._NAMES.clear()
    extra = {}
    looks, rigs = characters.build()
    extra.update(looks)
    extra["rig"] = dict(characters.RIG_NOTE, looks=rigs)
    extra["products"] = products.build()
    extra["themes"], extra["generators"] = floor.build()
    ui.build()
    icons.build()
    core.write_all(root, extra)
    return len(core.SPRITES)
