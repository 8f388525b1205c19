#pragma once

#include "genetics/model.h"
#include "resources/resourceset.h"
#include "settings/settings.h"

class QWidget;

// Runs the parent-entry dialog modally over parent. After OK the main window's geometry is
// tracked again and the cross of the parents as shown is calculated into the listing:
// returns 1. After Cancel (or any other end) nothing is calculated, tracking stays off and
// the parents stay as the user left them: returns 0.
int NewCalculation(CModel& model, CSettings& settings, const CResourceSet& resources,
                   QWidget* parent);
