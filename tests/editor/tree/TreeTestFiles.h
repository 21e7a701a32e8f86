#pragma once

#include "engine/esfile.h"
#include "support/DataFileBuilder.h"
#include "support/LoadedStore.h"
#include "support/TempDir.h"

#include <memory>
#include <string>

namespace sorlent::test {

/// A file holding the records `builder` composed, as a load leaves them, read from `folder`/`name`.
inline std::shared_ptr<esfile> StoreOf(
    const DataFileBuilder& builder, const TempDir& folder, const std::string& name = "Plugin.esp")
{
    auto file = std::make_shared<esfile>();
    FillStoreAsLoaded(*file, builder.Write(folder / name));
    return file;
}

/// A plug-in with a header, `settings` game settings and `unknown` records of the type "ZZZZ".
inline DataFileBuilder SmallPlugin(int settings, int unknown)
{
    DataFileBuilder builder;
    builder.Header();
    for (int n = 0; n < settings; ++n)
        builder.Record("GMST").SubZ("NAME", "sSetting" + std::to_string(n));
    for (int n = 0; n < unknown; ++n)
        builder.Record("ZZZZ").SubZ("NAME", "odd" + std::to_string(n));
    return builder;
}

} // namespace sorlent::test
