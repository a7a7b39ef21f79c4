// What the helper routines (tavro_routines, a shared library built with hidden symbols) shows
// to the libraries and programs that link it: its classes are marked with TAVRO_ROUTINES_EXPORT.
#pragma once

#include <QtGlobal>

#if defined(tavro_routines_EXPORTS)
#define TAVRO_ROUTINES_EXPORT Q_DECL_EXPORT
#else
#define TAVRO_ROUTINES_EXPORT Q_DECL_IMPORT
#endif
