// What the database client (tavro_db, a shared library built with hidden symbols) shows
// to the libraries and programs that link it: its classes are marked with TAVRO_DB_EXPORT.
#pragma once

#include <QtGlobal>

#if defined(tavro_db_EXPORTS)
#define TAVRO_DB_EXPORT Q_DECL_EXPORT
#else
#define TAVRO_DB_EXPORT Q_DECL_IMPORT
#endif
