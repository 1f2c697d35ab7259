// The settings-file reader: any bytes parse, and a file that was not changed is written back
// byte for byte (the reader promises to keep what it does not understand).
#include <cstdint>
#include <cstdlib>

#include "core/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    plj::IniFile ini = plj::IniFile::parse(bytes);
    if (ini.serialize() != bytes)
        std::abort();
    ini.value(u"Einstellungen", u"Server");
    ini.setValue(u"Einstellungen", u"Server", u" http://127.0.0.1:8080 ");
    ini.removeKey(u"Fenster", u"Breite");
    ini.clearSection(u"Zuletzt");
    plj::IniFile::parse(ini.serialize());
    return 0;
}
