// What the ERP database stand-in (tavro_erpdb, a shared library built with hidden symbols) shows
// to the libraries and programs that link it: its classes are marked with TAVRO_ERPDB_EXPORT.
#pragma once

#include <QtGlobal>

#if defined(tavro_erpdb_EXPORTS)
#define TAVRO_ERPDB_EXPORT Q_DECL_EXPORT
#else
#define TAVRO_ERPDB_EXPORT Q_DECL_IMPORT
#endif
