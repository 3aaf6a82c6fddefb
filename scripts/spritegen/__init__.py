"""The game's sprites, drawn as hand-written SVG shapes (see scripts/make-sprites)."""
