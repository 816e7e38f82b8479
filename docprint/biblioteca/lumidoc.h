/* Lumidoc: the DANFE of an NF-e file and the CC-e of an event file to the printer, a PDF file or the preview,
 * and the FCI file of an NF-e.
 * Each export returns 1 when it did its job and 0 when it stopped on an error,
 * after showing its message; nothing else leaves the call. Text arguments are
 * in the system's encoding (UTF-8 on Linux). Calls run on the caller's thread,
 * must not overlap, and leave the process locale as they found it. */
#ifndef LUMIDOC_H
#define LUMIDOC_H

#include <stdint.h>

#if defined(__GNUC__)
#define LUMIDOC_EXPORTA __attribute__((visibility("default")))
#else
#define LUMIDOC_EXPORTA
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* xml: the NF-e distribution file (empty: the user picks it); pdf: where a PDF
 * goes (NULL: the user is asked); tipoSaida: 1 printer, 2 PDF, 3 preview;
 * contingencia: only its low byte counts; registroDpec: one length byte (0 to
 * 255) followed by that many characters, or NULL. */
LUMIDOC_EXPORTA unsigned char ImprimeDanfe(const char* xml, const char* pdf, int32_t tipoSaida, int32_t contingencia,
                                           const unsigned char* registroDpec);

/* ImprimeDanfe in contingency; registroDpec is null-terminated and cut to 255. */
LUMIDOC_EXPORTA unsigned char ImprimeDPEC(const char* xml, const char* pdf, int32_t tipoSaida, const char* registroDpec);

/* The correction letter of a CC-e event distribution file: xml (empty: the user
 * picks it); pdf: where the PDF goes (NULL: the user is asked); tipoSaida: 1 printer
 * (after the print dialog), 2 PDF, 3 preview. */
LUMIDOC_EXPORTA unsigned char ImprimeCCe(const char* xml, const char* pdf, int32_t tipoSaida);

/* The FCI remittance file of an NF-e's items: xml, the NF-e file, and arquivo, the FCI
 * file to write (replaced when it exists), each one length byte (0 to 255) followed by
 * that many characters. */
LUMIDOC_EXPORTA unsigned char CarregaFCI(const unsigned char* xml, const unsigned char* arquivo);

#ifdef __cplusplus
}
#endif

#endif
