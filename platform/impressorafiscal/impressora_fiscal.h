#pragma once
// The fiscal-printer layer: the commands of the printer's library, each answering the library's
// result code, and the printer's answer to the last command (acknowledgement and two status
// bytes). Screens reach the printer only through impressora(); tests install the simulator.
#include <QString>
#include <QStringList>

namespace impressorafiscal {

// Result codes of a library command.
enum Codigo : int {
    kErroComunicacao = 0,
    kSucesso = 1,
    kErroExecucao = -1,
    kParametroInvalido = -2,
    kAliquotaNaoProgramada = -3,
    kArquivoIniAusente = -4,
    kErroAberturaPorta = -5,
    kImpressoraDesligada = -6,
    kBancoNaoEncontrado = -7,
    kErroArquivoStatus = -8,
    kErroArquivoIntpos = -18,
    kParametrosDiferentes = -19,
    kTransacaoCanceladaOperador = -20,
    kTransacaoNaoAprovada = -21,
    kImpressaoNaoFinalizada = -22,
    kOperacaoNaoFinalizada = -23,
    kFormaPagamentoNaoProgramada = -24,
    kTotalizadorNaoProgramado = -25,
    kTransacaoJaRealizada = -26,
    kStatusDiferente = -27,
    kSemDadosParaImprimir = -28,
    kErroNaoConfirmacaoVenda = -29,
    kFuncaoIncompativel = -30,
    kFormaPagamentoNaoFinalizada = -31,
};

// Acknowledgement byte of a command the printer refused.
inline constexpr int kNak = 21;

// Bits of the first status byte.
enum BitST1 : int {
    kST1FimPapel = 128,
    kST1PoucoPapel = 64,
    kST1ErroRelogio = 32,
    kST1ImpressoraErro = 16,
    kST1PrimeiroDadoNaoEsc = 8,
    kST1ComandoInexistente = 4,
    kST1CupomAberto = 2,
    kST1NumeroParametrosInvalido = 1,
};
// Bits of the second status byte.
enum BitST2 : int {
    kST2TipoParametroInvalido = 128,
    kST2MemoriaFiscalLotada = 64,
    kST2ErroCMOS = 32,
    kST2AliquotaNaoProgramada = 16,
    kST2CapacidadeAliquotasLotada = 8,
    kST2CancelamentoNaoPermitido = 4,
    kST2CgcIeNaoProgramados = 2,
    kST2ComandoNaoExecutado = 1,
};

class ImpressoraFiscal {
public:
    virtual ~ImpressoraFiscal() = default;
    // One library command by its name (e.g. "Bematech_FI_LeituraX") with its arguments.
    virtual int executar(const QString& comando, const QStringList& argumentos = {}) = 0;
    // Bematech_FI_RetornoImpressora: the answer to the last command; returns its own code.
    virtual int retornoImpressora(int& ack, int& st1, int& st2) = 0;
    // Bematech_FI_RetornoAliquotas: the programmed rates as four-digit groups joined by commas.
    virtual int retornoAliquotas(QString& aliquotas) = 0;
    // The file where the library writes the result of a reading.
    virtual QString arquivoRetorno() const = 0;

    // The library's routines, by their names and with their arguments in the library's order.
    int AbreCupom(const QString& psCpfCnpj) { return comando("AbreCupom", {psCpfCnpj}); }
    int VendeItem(const QString& psCodigo, const QString& psDescricao, const QString& psAliquota,
                  const QString& psTipoQuantidade, const QString& psQuantidade, int piCasasDecimais,
                  const QString& psValorUnitario, const QString& psTipoDesconto, const QString& psDesconto)
    {
        return comando("VendeItem", {psCodigo, psDescricao, psAliquota, psTipoQuantidade, psQuantidade,
                                     QString::number(piCasasDecimais), psValorUnitario, psTipoDesconto, psDesconto});
    }
    int IniciaFechamentoCupom(const QString& psAcrescimoDesconto, const QString& psTipo, const QString& psValor)
    {
        return comando("IniciaFechamentoCupom", {psAcrescimoDesconto, psTipo, psValor});
    }
    int EfetuaFormaPagamento(const QString& psForma, const QString& psValor)
    {
        return comando("EfetuaFormaPagamento", {psForma, psValor});
    }
    int TerminaFechamentoCupom(const QString& psMensagem) { return comando("TerminaFechamentoCupom", {psMensagem}); }
    int CancelaCupom() { return comando("CancelaCupom"); }
    int LeituraX() { return comando("LeituraX"); }
    int LeituraXSerial() { return comando("LeituraXSerial"); }
    int ReducaoZ(const QString& psData, const QString& psHora) { return comando("ReducaoZ", {psData, psHora}); }
    int LeituraMemoriaFiscalData(const QString& psInicial, const QString& psFinal)
    {
        return comando("LeituraMemoriaFiscalData", {psInicial, psFinal});
    }
    int LeituraMemoriaFiscalReducao(const QString& psInicial, const QString& psFinal)
    {
        return comando("LeituraMemoriaFiscalReducao", {psInicial, psFinal});
    }
    int LeituraMemoriaFiscalSerialData(const QString& psInicial, const QString& psFinal)
    {
        return comando("LeituraMemoriaFiscalSerialData", {psInicial, psFinal});
    }
    int LeituraMemoriaFiscalSerialReducao(const QString& psInicial, const QString& psFinal)
    {
        return comando("LeituraMemoriaFiscalSerialReducao", {psInicial, psFinal});
    }
    int LeituraMemoriaFiscalDataMFD(const QString& psInicial, const QString& psFinal, const QString& psTipo)
    {
        return comando("LeituraMemoriaFiscalDataMFD", {psInicial, psFinal, psTipo});
    }
    int LeituraMemoriaFiscalReducaoMFD(const QString& psInicial, const QString& psFinal, const QString& psTipo)
    {
        return comando("LeituraMemoriaFiscalReducaoMFD", {psInicial, psFinal, psTipo});
    }
    int LeituraMemoriaFiscalSerialDataMFD(const QString& psInicial, const QString& psFinal, const QString& psTipo)
    {
        return comando("LeituraMemoriaFiscalSerialDataMFD", {psInicial, psFinal, psTipo});
    }
    int LeituraMemoriaFiscalSerialReducaoMFD(const QString& psInicial, const QString& psFinal, const QString& psTipo)
    {
        return comando("LeituraMemoriaFiscalSerialReducaoMFD", {psInicial, psFinal, psTipo});
    }
    // piTipo 0: an ICMS rate; 1: an ISS rate.
    int ProgramaAliquota(const QString& psAliquota, int piTipo)
    {
        return comando("ProgramaAliquota", {psAliquota, QString::number(piTipo)});
    }
    int RetornoAliquotas(QString& psAliquotas) { return retornoAliquotas(psAliquotas); }
    int RetornoImpressora(int& piAck, int& piST1, int& piST2) { return retornoImpressora(piAck, piST1, piST2); }

private:
    int comando(const char* rotina, const QStringList& argumentos = {})
    {
        return executar(QStringLiteral("Bematech_FI_") + QLatin1String(rotina), argumentos);
    }
};

// The printer in use. Without one installed, a printer that is not connected: every command
// answers kErroComunicacao.
ImpressoraFiscal& impressora();
// Installs a printer (ownership stays with the caller); nullptr puts the absent one back.
void definirImpressora(ImpressoraFiscal* impressora);

// Where the library writes its result file on a workstation.
inline const QString kArquivoRetornoPadrao = QStringLiteral("C:\\Retorno.txt");

} // namespace impressorafiscal
