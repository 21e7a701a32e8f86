#pragma once

#include <QtGlobal>

// The library exports only what is marked; FLAGROW_LIBRARY is defined while the library itself builds.
#if defined(FLAGROW_LIBRARY)
#define FLAGROW_EXPORT Q_DECL_EXPORT
#else
#define FLAGROW_EXPORT Q_DECL_IMPORT
#endif
