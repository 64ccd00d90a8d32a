#pragma once
// ui/: interface widgets (canvases, texts, images, buttons, sliders, input fields) as scene
// data laid out by RectTransform. The engine routes this frame's pointer presses to them
// right after input is sampled (the presses themselves are kept in the InputState); the app
// draws them; tests click them through scripted input.
