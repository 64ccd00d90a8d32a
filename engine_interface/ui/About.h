#pragma once
// ui/: interface widgets (canvases, texts, images, buttons, sliders, input fields) as scene
// data laid out by RectTransform. The engine routes this frame's pointer presses to them
// right after input is sampled (the presses themselves are kept in the InputState); a press that
// goes down on a widget is the interface's alone, hidden from the game's pointer reads until it
// ends; the app draws them; tests click them through scripted input.
// WidgetBuild.h holds the building blocks every screen is laid out with (placed rectangle, plain
// panel, label, button with its label, button grid); the folders' own widget names forward to it.
