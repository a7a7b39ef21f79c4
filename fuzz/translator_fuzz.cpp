// Whatever the text, the translator answers with a translation or a TranslationError:
// never a crash, never undefined behaviour.
#include <cstddef>
#include <cstdint>

#include "db/dialect/translator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        db::Translator(nullptr).translate(sql);
    } catch (const db::Error&) {
    }
    try {
        db::sqlParamNames(sql);
    } catch (const db::Error&) {
    }
    return 0;
}
