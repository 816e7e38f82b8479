#pragma once
// What the remittance screen reads and writes: the account's collection data, the bank-slip
// titles of a period, and the CNAB 400 file that registers the chosen slips with the bank.
#include "collection/cnab400.h"
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace cobranca {

// The ModeloRemessa row of the CNAB 400 file this system writes.
inline constexpr long kModeloCnab400 = 2;

struct DadosContaRemessa {
    long bancoID = 0;
    QString banco;       // upper case
    QString numeroBanco; // "341"
    QString agencia, digitoAgencia, conta, digitoConta, codigoEmpresa, modeloRemessa;
    long modeloRemessaID = 0;
};
DadosContaRemessa gfLerContaRemessa(long plContaMovimentoID);

struct TituloRemessa {
    long lancamentoID = 0;
    QString cliente; // upper case
    QString cpfCnpj; // punctuated
    QDate emissao, vencimento;
    double valor = 0;
};
// The current unit's open receivable titles due from pdInicial through pdFinal whose slip was
// issued in a portfolio of the account's bank: the only ones its remittance can register.
QList<TituloRemessa> gfListarTitulosRemessa(long plContaMovimentoID, const QDate& pdInicial, const QDate& pdFinal);

// Why the account cannot have a remittance (bank, model, company code); empty when it can.
QString gfConsistirContaRemessa(const DadosContaRemessa& d);

// The titles among plTitulos already sent in an earlier remittance, with that remittance's number.
QMap<long, long> gfTitulosJaEnviados(const QList<long>& plTitulos);

struct PedidoRemessa {
    long contaID = 0;
    QString carteira; // the portfolio typed on the screen
    QString instrucao1, instrucao2;
    QList<long> titulos;
    // Titles the user agreed to send again, with the remittance number they had when asked.
    QMap<long, long> reenviar;
    QString arquivo; // full path
    // gfIdentidadeArquivo of the file the user agreed to replace; empty: replace none.
    QString substituir;
};

// Claims the titles and writes the file in one transaction: the account's next remittance
// number, the number and a claim row (an audit row with the export's identity) on each title not
// claimed by another remittance since it was listed (those are left out and put in plDeixados),
// and the file under its pending name, published after the commit (gfPublicarRemessa) under the
// write lock again. Every title is checked first: a failure names it and nothing is written,
// neither a file nor a row. Inside the transaction, before the claim, the pending files another
// export left in the folder are judged: published, removed or set aside, each told in plAvisos
// and in the answer, whatever the answer is.
comum::Resultado gfGravarRemessa(const PedidoRemessa& p, qint16 piPermissao, QList<long>* plDeixados = nullptr,
                                 QStringList* plAvisos = nullptr);

} // namespace cobranca
