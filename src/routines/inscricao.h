// The state registration (inscrição estadual) check of the 27 federative units.
#pragma once

#include <QString>

#include "routines/export.h"

// 0 when `ie` is a well-formed registration of `uf` (or "ISENTO", or `uf` is not one of
// the 27 codes), 1 otherwise. Pure computation; never raises.
TAVRO_ROUTINES_EXPORT int ValidaInscricaoEstadual(const QString& ie, const QString& uf);
