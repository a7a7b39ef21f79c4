// Switching a panel's controls between editable and read-only.
#pragma once

#include "routines/export.h"

class QWidget;

// For each control directly inside `container`: one holding more than one control is
// descended into; text edits and the like go to HabilitaControle; buttons, radio groups
// and check boxes are enabled exactly when `editavel` is 1; the toolkit's data-aware radio
// group is made read-only when it is 0.
TAVRO_ROUTINES_EXPORT void HabilitaControles(QWidget* container, int editavel);
// Editable (white, writable, in the tab order) or read-only (menu colour) — only for the
// eleven exact kinds of text controls; a read-only text control is never disabled, so its
// content can still be selected and copied.
TAVRO_ROUTINES_EXPORT void HabilitaControle(QWidget* control, int editavel);
