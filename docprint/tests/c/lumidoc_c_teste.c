/* A host written in C that calls the exports of libLumidoc.so, for the tests:
 *   lumidoc_c_teste <folder> <authorised NF-e> <DPEC contingency NF-e>
 * prints one "name=result" line per call, then the locale it ends with. */
#include "docprint/biblioteca/lumidoc.h"

#include <locale.h>
#include <stdio.h>
#include <string.h>

static const char* em(const char* pasta, const char* nome)
{
    static char caminhos[8][4096];
    static int proximo = 0;
    char* c = caminhos[proximo++ % 8];
    snprintf(c, sizeof caminhos[0], "%s/%s", pasta, nome);
    return c;
}

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const char* pasta = argv[1];
    char antes[512];
    snprintf(antes, sizeof antes, "%s", setlocale(LC_ALL, NULL));

    printf("pdf=%d\n", ImprimeDanfe(argv[2], em(pasta, "danfe.pdf"), 2, 0, NULL));
    printf("tipo4=%d\n", ImprimeDanfe(argv[2], em(pasta, "tipo4.pdf"), 4, 0, NULL));
    printf("inexistente=%d\n", ImprimeDanfe(em(pasta, "nao-existe.xml"), em(pasta, "x.pdf"), 2, 0, NULL));
    /* only the low byte of the contingency flag counts: 0x100 is a normal call */
    printf("contingencia_alta=%d\n", ImprimeDanfe(argv[3], em(pasta, "alta.pdf"), 2, 0x100, NULL));
    static const unsigned char dpec[] = {15, '3', '3', '5', '1', '6', '0', '0', '0', '0', '1', '2', '3', '4', '5', '6'};
    printf("contingencia=%d\n", ImprimeDanfe(argv[3], em(pasta, "contingencia.pdf"), 2, 1, dpec));
    char longo[301];
    memset(longo, '7', 300);
    longo[300] = '\0';
    printf("dpec=%d\n", ImprimeDPEC(argv[3], em(pasta, "dpec.pdf"), 2, longo));
    printf("sem_pdf=%d\n", ImprimeDanfe(argv[2], NULL, 2, 0, NULL));
    printf("em_branco=%d\n", ImprimeDanfe("  ", em(pasta, "branco.pdf"), 2, 0, NULL));
    /* names in Latin-1, not UTF-8: an existing NF-e and a PDF to write */
    const char* latin1 = em(pasta, "S\xe3o Paulo.xml");
    FILE* de = fopen(argv[2], "rb");
    FILE* para = fopen(latin1, "wb");
    char bloco[4096];
    size_t n;
    while (de && para && (n = fread(bloco, 1, sizeof bloco, de)) > 0)
        fwrite(bloco, 1, n, para);
    if (de)
        fclose(de);
    if (para)
        fclose(para);
    printf("xml_latin1=%d\n", ImprimeDanfe(latin1, em(pasta, "latin1.pdf"), 2, 0, NULL));
    printf("pdf_latin1=%d\n", ImprimeDanfe(argv[2], em(pasta, "Goi\xe2nia.pdf"), 2, 0, NULL));

    /* the FCI file of the authorised NF-e; both paths length-prefixed */
    unsigned char xmlFci[256], arquivoFci[256];
    const char* destinoFci = em(pasta, "fci.txt");
    xmlFci[0] = (unsigned char)strlen(argv[2]);
    memcpy(xmlFci + 1, argv[2], xmlFci[0]);
    arquivoFci[0] = (unsigned char)strlen(destinoFci);
    memcpy(arquivoFci + 1, destinoFci, arquivoFci[0]);
    printf("fci=%d\n", CarregaFCI(xmlFci, arquivoFci));

    printf("locale=%s\n", strcmp(antes, setlocale(LC_ALL, NULL)) == 0 ? "igual" : setlocale(LC_ALL, NULL));
    printf("numero=%.2f\n", 1.5);
    return 0;
}
