/*
 * Gathers typed pointers to a main window's widgets in one struct, so that tests can reach them
 * without accessors on the window. Building the struct runs one lookup per field through a shared
 * template helper, and a single failed lookup abandons the whole struct. Nothing is cached: each
 * call of the free function searches the window again.
 */
#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>
#include <stdexcept>
#include <string>

#include "app/main_window.h"
#include "toolkit/flat_button.h"
#include "toolkit/image_layer.h"
#include "toolkit/spin_edit.h"
#include "toolkit/string_grid.h"

namespace wt::testing {

// The main window's controls and layers, found by their object names as a test of a user
// interface finds them. A name the window does not hold throws, which fails the test.
struct WindowParts {
    // Fields are initialised in the order of their declaration, so with several parts missing the
    // first one declared is the one reported.
    explicit WindowParts(const MainWindow& window)
        : settingsPanel(Find<QFrame>(window, "settingsPanel")),
          boardPanel(Find<QFrame>(window, "boardPanel")),
          gridLayer(Find<ImageLayer>(window, "gridLayer")),
          schemeLayer(Find<ImageLayer>(window, "schemeLayer")),
          cursorLayer(Find<ImageLayer>(window, "cursorLayer")),
          costLayer(Find<ImageLayer>(window, "costLayer")),
          waveLayer(Find<ImageLayer>(window, "waveLayer")),
          waveMarksLayer(Find<ImageLayer>(window, "waveMarksLayer")),
          highlightLayer(Find<ImageLayer>(window, "highlightLayer")),
          boardSizeLabel(Find<QLabel>(window, "boardSizeLabel")),
          placeNodeLabel(Find<QLabel>(window, "placeNodeLabel")),
          connectionTableLabel(Find<QLabel>(window, "connectionTableLabel")),
          finishPlacementButton(Find<FlatButton>(window, "finishPlacementButton")),
          routeButton(Find<FlatButton>(window, "routeButton")),
          boardWidthEdit(Find<SpinEdit>(window, "boardWidthEdit")),
          boardHeightEdit(Find<SpinEdit>(window, "boardHeightEdit")),
          nodeCountEdit(Find<SpinEdit>(window, "nodeCountEdit")),
          placeNodeEdit(Find<SpinEdit>(window, "placeNodeEdit")),
          connectionTable(Find<StringGrid>(window, "connectionTable")) {}

    // The pointers are borrowed: never null once construction succeeds, but dangling after the
    // window destroys its widgets.
    QFrame* settingsPanel;
    QFrame* boardPanel;
    ImageLayer* gridLayer;
    ImageLayer* schemeLayer;
    ImageLayer* cursorLayer;
    ImageLayer* costLayer;
    ImageLayer* waveLayer;
    ImageLayer* waveMarksLayer;
    ImageLayer* highlightLayer;
    QLabel* boardSizeLabel;
    QLabel* placeNodeLabel;
    QLabel* connectionTableLabel;
    FlatButton* finishPlacementButton;
    FlatButton* routeButton;
    SpinEdit* boardWidthEdit;
    SpinEdit* boardHeightEdit;
    SpinEdit* nodeCountEdit;
    SpinEdit* placeNodeEdit;
    StringGrid* connectionTable;

private:
    // Static, because it runs while the fields are still being initialised.
    template <typename Part>
    static Part* Find(const MainWindow& window, const char* name) {
        // The search covers nested children too, and both type and name must match: a QLabel named
        // "routeButton" would not be found as a FlatButton.
        Part* part = window.findChild<Part*>(QLatin1String(name));
        if (part == nullptr) {
            throw std::logic_error(std::string("the main window has no ") + name);
        }
        return part;
    }
};

// The result may be a temporary, as in Parts(*form).routeButton, since the widget belongs to the
// window and not to the struct.
inline WindowParts Parts(const MainWindow& window) {
    return WindowParts(window);
}

}  // namespace wt::testing
