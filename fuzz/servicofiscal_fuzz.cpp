// The reading of the fiscal web service's answer, whatever the bytes: the answer reader and
// the date-time text, whose result must give back the digits it was read from.
#include <cstddef>
#include <cstdint>

#include "company/benefitupdate/servicofiscal.h"
#include "db/value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const auto leitura = company::leBeneficiosWS(bytes);
        for (const auto& b : leitura.beneficios)
            for (const QChar c : b.codigo_beneficio + b.uf + b.cst + b.operacao)
                if (c.unicode() >= 0x80) __builtin_trap();  // the answer is read in 7 bits
    } catch (const db::Error&) {
    }
    const QString text = QString::fromUtf8(bytes);
    try {
        const double days = company::TextoParaDataHora(text);
        if (text == u"null") return 0;
        const QString iso = db::datetime::toIso(days);
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
            if (iso[i] != text[i]) __builtin_trap();
    } catch (const db::Error&) {
    }
    return 0;
}
