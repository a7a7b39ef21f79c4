// What the data-aware widgets (tavro_ui, a shared library built with hidden symbols) shows
// to the libraries and programs that link it: its classes are marked with TAVRO_UI_EXPORT.
#pragma once

#include <QtGlobal>

#if defined(tavro_ui_EXPORTS)
#define TAVRO_UI_EXPORT Q_DECL_EXPORT
#else
#define TAVRO_UI_EXPORT Q_DECL_IMPORT
#endif
