// What the form bases (tavro_forms, a shared library built with hidden symbols) shows
// to the libraries and programs that link it: its classes are marked with TAVRO_FORMS_EXPORT.
#pragma once

#include <QtGlobal>

#if defined(tavro_forms_EXPORTS)
#define TAVRO_FORMS_EXPORT Q_DECL_EXPORT
#else
#define TAVRO_FORMS_EXPORT Q_DECL_IMPORT
#endif
