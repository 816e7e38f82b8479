#pragma once
// The slip issue run: the titles offered, the slip content of each selected title with its
// codes, and the write-back once the user confirms that every slip came out right. The run
// writes nothing; the write-back re-reads the portfolio's numbers inside its transaction.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace cobranca {

inline const QString kSemEnderecoCobranca = QStringLiteral("Endereço de Cobrança não cadastrado.");
inline constexpr int kTentativasGravacaoBoletos = 3;

// A receivable of the current unit to be collected by slip, with no slip recorded yet.
struct TituloBoleto {
    long lancamentoID = 0;
    QString numeroNota; // "  s/n " without an invoice
    QString cliente;
    QDate vencimento;
    QString parcela;
    double valor = 0;
};
QList<TituloBoleto> gfListarTitulosBoleto();
// The list row: 12, 43, 16, 4 and 30 characters (the value right-aligned in 18).
QString gfLinhaTituloBoleto(const TituloBoleto& t);

// The next free nosso número of the portfolio (highest stored + 1, as a number; 1 for none).
qint64 gfProximoNossoNumero(long plCarteiraID);
// The number zero-filled to the mask.
QString gfFormatarNossoNumero(qint64 plNumero, const QString& psMascara);

// What one slip prints.
struct ConteudoBoleto {
    long lancamentoID = 0;
    long pessoaID = 0;
    QString banco, codigoBanco; // "341", "341-7"
    QString cedente, documentoCedente, agenciaCodigo;
    QString localPagamento, vencimento, emissao, numeroDocumento, especie, aceite, processamento;
    QString nossoNumero, textoNossoNumero, carteira, valor;
    QString sacado, documentoSacado, endereco, cidade, cep;
    QStringList mensagens; // 14: the run's seven, then the title's seven
    QString limite, multa, juros;
    QStringList instrucoes; // the portfolio's six
    QString linhaDigitavel, codigoBarras, rodape;
};

struct PedidoBoletos {
    long bancoID = 0, contaID = 0, carteiraID = 0;
    QString primeiroNumero; // the number box's text
    QStringList mensagensGerais;
    QMap<long, QStringList> mensagensTitulo; // saved individual messages by LancamentoID
    QList<long> titulos;                     // selected, in list order
};

struct EmissaoBoletos {
    long carteiraID = 0;
    QString mascara;
    QList<ConteudoBoleto> boletos; // the slips issued, in order
    QString erro;                  // why the run stopped (before the first slip or at a title)
    QStringList avisos;            // what the user should know of slips issued
    qint64 proximoNumero = 0;      // after the last slip issued
};

// Composes the slips of the selected titles, stopping at the first that cannot be issued.
EmissaoBoletos gfPrepararBoletos(const PedidoBoletos& p);

// Records the issued slips: their MensagemBoleto rows and the four Lancamento columns, all or
// nothing. Inside the transaction every number is re-read: a number another workstation
// recorded meanwhile, or a title it stamped, refuses the whole write-back (the slips are to be
// issued again); a lost race at the unique index retries a bounded number of times.
// pfAposReler (tests) runs after the re-read of each attempt.
comum::Resultado gfGravarBoletos(const EmissaoBoletos& e, qint16 piPermissao,
                                 const std::function<void(int)>& pfAposReler = {});

} // namespace cobranca
