#pragma once
// The scene builders' names for the interface building blocks of the engine's ui layer (placed
// rectangle, plain panel, text label, button with its label, button grid): see
// engine_interface/ui/WidgetBuild.h.
#include "engine_interface/ui/WidgetBuild.h"

namespace scenes::widgets {

using eng::ui::ActionButton;
using eng::ui::ButtonText;
using eng::ui::GridCell;
using eng::ui::GridCellOf;
using eng::ui::kButton;
using eng::ui::kButtonDim;
using eng::ui::MakeButton;
using eng::ui::MakePanel;
using eng::ui::Place;
using eng::ui::PlainImage;
using eng::ui::PlainText;

} // namespace scenes::widgets
