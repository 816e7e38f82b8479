/*
 * Stores, reloads and deletes cash and bank entries as a Lancamento title with its
 * LancamentoBaixas row, and transfers as two such pairs. Saving and deleting run inside
 * comum::gravarEmTransacao, so the helpers only report failure and leave the undoing to it. Both
 * pass a stored title through one gate: lerTitulo finds it in the current unit, chavesDoLancamento
 * adds a transfer's counterpart, and podeReescrever must accept each key before a row changes. A
 * plain entry is then updated under its key, while a transfer is deleted and inserted under new
 * keys. Loading applies the same tests to fill proprio and fechado.
 */
#include "treasury/lancamento_caixa.h"

#include "common/nao_negativos.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/mes_fechado.h"
#include "treasury/orcamento.h"

#include <QVariantList>

namespace tesouraria {

namespace {

constexpr int kSensoEntrada = 1;
constexpr int kSensoSaida = 2;
constexpr int kSensoRendimento = 3;
constexpr int kSensoTransfSaida = 4;
constexpr int kSensoTransfEntrada = 5;
constexpr int kSituacaoBaixado = 6;
// A lost race for k + 1 restarts the pair; this many times at most.
constexpr int kTentativasPar = 10;

qlonglong unidadeDoCaixa() { return calc::unidadeAtual(); }

// The structs use 0 for "none" and the tables use Null; an id of zero or below is bound as Null,
// so an unchosen cost centre or chart account is not written as key 0.
QVariant chaveCaixa(long id) { return id > 0 ? QVariant(qlonglong(id)) : QVariant(); }

QVariant textoOuNuloCaixa(const QString& t)
{
    // Text of blanks only is stored as Null, and the rest loses its outer spaces: "  12 " is
    // stored as "12".
    const QString s = t.trimmed();
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// A settlement names its account in one of two columns. caixaDe and bancoDe each answer Null for
// the other kind, so at most one is filled: {Banco, 7} gives ContaCaixaID Null and
// ContaMovimentoID 7.
QVariant caixaDe(const ContaFinanceira& c) { return c.tipo == TipoConta::Caixa ? chaveCaixa(c.id) : QVariant(); }
QVariant bancoDe(const ContaFinanceira& c) { return c.tipo == TipoConta::Banco ? chaveCaixa(c.id) : QVariant(); }

// Used for plain entries only: 2 for Saida and 1 for the rest. Transfers pass senses 4 and 5 to
// inserirTitulo themselves, since one operation needs both.
int sensoDe(Operacao o) { return o == Operacao::Saida ? kSensoSaida : kSensoEntrada; }

Operacao operacaoDoSenso(long senso)
{
    // Senses 4 and 5 both become Transferencia, so the direction is lost here; a caller that needs
    // it must keep the raw sense, as gfCarregarLancamentoCaixa does. An unknown sense reads as
    // Entrada.
    switch (senso) {
    case kSensoSaida: return Operacao::Saida;
    case kSensoRendimento: return Operacao::Rendimento;
    case kSensoTransfSaida:
    case kSensoTransfEntrada: return Operacao::Transferencia;
    default: return Operacao::Entrada;
    }
}

ContaFinanceira contaDaBaixa(const db::Valor& caixa, const db::Valor& banco)
{
    // The reverse of caixaDe and bancoDe. The bank column is tested first and wins if both are
    // filled; with neither, the account comes back with id 0 and escolhida() is false.
    if (!banco.isNull() && banco.toLongLong() > 0) return {TipoConta::Banco, long(banco.toLongLong())};
    if (!caixa.isNull() && caixa.toLongLong() > 0) return {TipoConta::Caixa, long(caixa.toLongLong())};
    return {};
}

// Written by this screen: no document, no open balance, no link of another routine, one settlement.
bool tituloProprio(long id)
{
    // Ownership is not stored but deduced from the row's shape, so a writer here that filled one
    // of these columns, or added a second settlement, would lock its own entries out of later
    // changes. A key without a row also answers false.
    return calc::existeLinha(
        QStringLiteral("SELECT 1 FROM Lancamento l WHERE l.LancamentoID = ? AND l.TransacaoID IS NULL "
                       "AND l.NotaFiscalID IS NULL AND l.ValorOriginalSaldo IS NULL AND l.LancamentoBaixasID IS NULL "
                       "AND l.TitulosNegociadosID IS NULL AND l.CapitalGiroID IS NULL "
                       "AND (SELECT COUNT(*) FROM LancamentoBaixas b WHERE b.LancamentoID = l.LancamentoID) = 1"),
        {qlonglong(id)});
}

// Stamped by a closing, or with a settlement dated in a closed month.
bool tituloFechado(long id)
{
    if (calc::existeLinha(QStringLiteral(
                              "SELECT 1 FROM Lancamento WHERE LancamentoID = ? AND DataFechamento IS NOT NULL"),
                          {qlonglong(id)}))
        return true;
    // The stamp alone is not enough, so the settlement date is compared with the first open day.
    // With 01/03/2015 as that day, a settlement of 28/02/2015 is closed and one of 01/03/2015 is
    // open. Without a valid first open day only the stamp counts.
    const QDate aberto = comum::primeiroDiaAberto(unidadeDoCaixa());
    if (!aberto.isValid()) return false;
    return calc::existeLinha(QStringLiteral("SELECT 1 FROM LancamentoBaixas WHERE LancamentoID = ? AND DataBaixa < ?"),
                             {qlonglong(id), aberto});
}

// The part of a stored title that decides how it may be changed. It is read again inside the
// transaction, so the decision rests on the database and not on the sense or counterpart the
// caller's struct carries.
struct Titulo {
    long id = 0;
    long senso = 0;
    long contrapartida = 0;
};

std::optional<Titulo> lerTitulo(long id)
{
    // The unit is part of the search, so a title of another unit is reported as nonexistent.
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT LancamentoID, SensoLancamentoID, LancamentoContrapartida "
                                                      "FROM Lancamento WHERE LancamentoID = ? AND "
                                                      "UnidadeOperacionalID = ?"),
                                       {qlonglong(id), unidadeDoCaixa()});
    if (rs.eof()) return std::nullopt;
    Titulo t;
    t.id = long(rs.campo(0).toLongLong());
    t.senso = long(rs.campo(1).toLongLong());
    t.contrapartida = rs.campo(2).isNull() ? 0 : long(rs.campo(2).toLongLong());
    return t;
}

// The keys a delete or rewrite touches: the title, and for a transfer row its counterpart.
QList<long> chavesDoLancamento(const Titulo& t)
{
    // The title asked for comes first and the counterpart second, whichever side of the transfer
    // was asked. A LancamentoContrapartida on a row of another sense is ignored.
    QList<long> chaves{t.id};
    if ((t.senso == kSensoTransfSaida || t.senso == kSensoTransfEntrada) && t.contrapartida > 0)
        chaves << t.contrapartida;
    return chaves;
}

comum::Resultado podeReescrever(const QList<long>& chaves)
{
    // Every key is checked before the caller deletes anything, so one refused half blocks the
    // whole transfer. A counterpart whose row is gone fails tituloProprio and blocks it too.
    for (long id : chaves) {
        if (!tituloProprio(id)) return comum::Resultado::falha(ksLancamentoDeOutraTela);
        if (tituloFechado(id)) return comum::Resultado::falha(ksLancamentoMesFechado);
    }
    return comum::Resultado::sucesso();
}

bool apagar(const QList<long>& chaves, qint16 permissao)
{
    // The table is the outer loop: the settlements of all keys go first, then the titles, so no
    // settlement is left naming a deleted title. On the first failure the rest is skipped and the
    // transaction has to undo what was done.
    for (const QString& tabela : {QStringLiteral("LancamentoBaixas"), QStringLiteral("Lancamento")})
        for (long id : chaves)
            if (gfExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE LancamentoID = ?").arg(tabela), permissao, false,
                              {qlonglong(id)})
                != kSqlExecutado)
                return false;
    return true;
}

int inserirBaixa(const LancamentoCaixa& l, long titulo, const ContaFinanceira& conta, qint16 permissao)
{
    // The entry is settled in full at once, so the same rounded amount goes into
    // ValorOriginalBaixa and ValorTotalBaixa. DataBaixa takes the entry's date, the one
    // tituloFechado compares, while DataBaixaSistema takes the working date. The account is a
    // parameter because the two rows of a transfer settle on different ones.
    const double valor = gfArredondar(l.valor, 2);
    return gfInserirComNovoID(QStringLiteral("LancamentoBaixas"), [&](long id) {
        return gfExecutarSQL(
            QStringLiteral("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ContaCaixaID, "
                           "ContaMovimentoID, TipoLancamentoID, Descricao, NumeroDocumentoBaixa, ValorOriginalBaixa, "
                           "ValorTotalBaixa, DataBaixa, DataBaixaSistema, UsuarioInclusao) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            permissao, false,
            {qlonglong(id), qlonglong(titulo), caixaDe(conta), bancoDe(conta), chaveCaixa(l.tipoLancamentoId),
             textoOuNuloCaixa(l.historico), textoOuNuloCaixa(l.numeroDocumento), valor, valor, l.data, gdtDataTrabalho,
             qlonglong(glUsuarioID)});
    });
}

// One title row; answers gfExecutarSQL's result so a duplicate key can be retried.
int inserirTitulo(const LancamentoCaixa& l, long id, int senso, long pessoa, long contrapartida, long saidaDoPar,
                  qint16 permissao)
{
    // NotaFiscalID and TransacaoID are written as Null, which tituloProprio later requires.
    // ContaMovimentoID is Null as well because the account is kept on the settlement row. Issue
    // and due date are both the entry's date, and a transfer carries no chart account. The values
    // are bound by position, so a new column must be added at the same place in the list, the
    // markers and the values.
    return gfExecutarSQL(
        QStringLiteral("INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, LancamentoID, SituacaoID, "
                       "NotaFiscalID, TransacaoID, ContaMovimentoID, SensoLancamentoID, TipoLancamentoID, "
                       "PlanoContaID, PessoaID, Descricao, NumeroDocumento, DataEmissao, DataVencimento, "
                       "ValorOriginal, UsuarioInclusao, DataInclusao, Conciliado, LancamentoContrapartida, "
                       "TipoLancamentoFinanceiro) VALUES (?, ?, ?, ?, Null, Null, Null, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, 0, ?, ?)"),
        permissao, false,
        {unidadeDoCaixa(), chaveCaixa(l.centroCustoId), qlonglong(id), kSituacaoBaixado, senso,
         chaveCaixa(l.tipoLancamentoId),
         l.operacao == Operacao::Transferencia ? QVariant() : chaveCaixa(l.planoContaId), chaveCaixa(pessoa),
         textoOuNuloCaixa(l.historico), textoOuNuloCaixa(l.numeroDocumento), l.data, l.data, gfArredondar(l.valor, 2),
         qlonglong(glUsuarioID), gdtDataTrabalho, chaveCaixa(contrapartida), chaveCaixa(saidaDoPar)});
}

bool orcamentoPermite(const LancamentoCaixa& l)
{
    // The budget limits payments only; receipts, yields and transfers pass without a query. A
    // payment is measured against its cost centre and date unless gfVerificarLiberacaoOrcamento
    // already lets it through.
    if (l.operacao != Operacao::Saida || gfVerificarLiberacaoOrcamento()) return true;
    return gfVerificarValorOrcado(l.centroCustoId, l.data, l.valor);
}

comum::Resultado falhaGravacao() { return comum::Resultado::falha(comum::kErroGravacao); }

comum::Resultado inserirEntrada(LancamentoCaixa& l, qint16 permissao)
{
    long id = 0;
    const long pessoa = gfPessoaDaConta(l.origem);
    // The lambda receives the key to try and may run again with another after a duplicate, so it
    // must depend on nothing but k. The id goes into l only after the settlement is stored too.
    const int r = gfInserirComNovoID(
        QStringLiteral("Lancamento"),
        [&](long k) { return inserirTitulo(l, k, sensoDe(l.operacao), pessoa, 0, 0, permissao); }, &id);
    // The budget is checked after the title is written and before its settlement. A refusal
    // therefore relies on the rollback to remove the title, and reaches the caller as a general
    // write failure.
    if (r != kSqlExecutado || !orcamentoPermite(l) || inserirBaixa(l, id, l.origem, permissao) != kSqlExecutado)
        return falhaGravacao();
    l.id = id;
    return comum::Resultado::sucesso();
}

comum::Resultado inserirTransferencia(LancamentoCaixa& l, qint16 permissao)
{
    const long pessoaOrigem = gfPessoaDaConta(l.origem);
    const long pessoaDestino = gfPessoaDaConta(l.destino);
    for (int tentativa = 0; tentativa < kTentativasPar; ++tentativa) {
        // Only k is fetched; k + 1 is assumed to be free. With k = 120, title 120 has sense 4 and
        // counterpart 121, title 121 has sense 5 and counterpart 120, and both carry 120 in
        // TipoLancamentoFinanceiro.
        const long k = gfPegarProximoID(QStringLiteral("Lancamento"));
        int r = inserirTitulo(l, k, kSensoTransfSaida, pessoaOrigem, k + 1, k, permissao);
        // Key k itself was taken, so this attempt has written nothing and can restart without a
        // cleanup.
        if (r == kSqlChaveDuplicada) continue;
        if (r != kSqlExecutado || inserirBaixa(l, k, l.origem, permissao) != kSqlExecutado) return falhaGravacao();
        r = inserirTitulo(l, k + 1, kSensoTransfEntrada, pessoaDestino, k, k, permissao);
        if (r == kSqlChaveDuplicada) {
            // Another workstation took k + 1: nothing of this attempt may stay unpaired.
            if (!apagar({k}, permissao)) return falhaGravacao();
            continue;
        }
        if (r != kSqlExecutado || inserirBaixa(l, k + 1, l.destino, permissao) != kSqlExecutado) return falhaGravacao();
        // Set only when all four rows are written; the outgoing row is the one that names the
        // transfer to the caller.
        l.id = k;
        l.contrapartida = k + 1;
        return comum::Resultado::sucesso();
    }
    return falhaGravacao();
}

comum::Resultado alterarEntrada(LancamentoCaixa& l, qint16 permissao)
{
    // The title keeps its key and its inclusion data, and only the alteration user and date are
    // stamped. Its settlement is replaced instead of updated, so the account can move from cash
    // box to bank and the title still ends with exactly one settlement.
    const int r =
        gfExecutarSQL(QStringLiteral(
                          "UPDATE Lancamento SET CentroCustoID = ?, SensoLancamentoID = ?, TipoLancamentoID = ?, "
                          "PlanoContaID = ?, PessoaID = ?, Descricao = ?, NumeroDocumento = ?, DataEmissao = ?, "
                          "DataVencimento = ?, ValorOriginal = ?, UsuarioAlteracao = ?, DataAlteracao = ? "
                          "WHERE LancamentoID = ? AND UnidadeOperacionalID = ?"),
                      permissao, false,
                      {chaveCaixa(l.centroCustoId), sensoDe(l.operacao), chaveCaixa(l.tipoLancamentoId),
                       chaveCaixa(l.planoContaId), chaveCaixa(gfPessoaDaConta(l.origem)), textoOuNuloCaixa(l.historico),
                       textoOuNuloCaixa(l.numeroDocumento), l.data, l.data, gfArredondar(l.valor, 2),
                       qlonglong(glUsuarioID), gdtDataTrabalho, qlonglong(l.id), unidadeDoCaixa()});
    // The order matters: the old settlement is gone and the new one not yet written when the
    // budget is checked, so neither stands in LancamentoBaixas at that moment.
    if (r != kSqlExecutado
        || gfExecutarSQL(QStringLiteral("DELETE FROM LancamentoBaixas WHERE LancamentoID = ?"), permissao, false,
                         {qlonglong(l.id)})
               != kSqlExecutado
        || !orcamentoPermite(l) || inserirBaixa(l, l.id, l.origem, permissao) != kSqlExecutado)
        return falhaGravacao();
    return comum::Resultado::sucesso();
}

} // namespace

QString gfMensagemLancamentoInexistente(const QString& psNumero)
{
    return QStringLiteral("O Lançamento número ") + psNumero + QStringLiteral(" não existe no Banco de Dados.");
}

long gfPessoaDaConta(const ContaFinanceira& pcConta)
{
    // The id is looked up in the table of its kind, since cash box 3 and bank account 3 are
    // different accounts. The 0 given for an unchosen account becomes Null when the title is
    // written.
    if (!pcConta.escolhida()) return 0;
    const QString sql = pcConta.tipo == TipoConta::Caixa
                            ? QStringLiteral("SELECT PessoaID FROM ContaCaixa WHERE ContaCaixaID = ?")
                            : QStringLiteral("SELECT PessoaID FROM ContaMovimento WHERE ContaMovimentoID = ?");
    return long(calc::primeiroValor(sql, {qlonglong(pcConta.id)}).toLongLong());
}

std::optional<LancamentoCaixa> gfCarregarLancamentoCaixa(long plLancamentoId)
{
    // Account, amount, date, history and document come from the settlement, not the title. The
    // inner join means a title without a settlement is not found, and the ordering picks the
    // lowest settlement key when there are several.
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT l.LancamentoID, l.CentroCustoID, l.SensoLancamentoID, l.PlanoContaID, "
                            "l.LancamentoContrapartida, b.ContaCaixaID, b.ContaMovimentoID, b.TipoLancamentoID, "
                            "b.NumeroDocumentoBaixa, b.Descricao, b.ValorTotalBaixa, b.DataBaixa FROM Lancamento l "
                            "INNER JOIN LancamentoBaixas b ON b.LancamentoID = l.LancamentoID "
                            "WHERE l.LancamentoID = ? AND l.UnidadeOperacionalID = ? ORDER BY b.LancamentoBaixasID"),
                        {qlonglong(plLancamentoId), unidadeDoCaixa()});
    if (rs.eof()) return std::nullopt;
    LancamentoCaixa l;
    l.id = long(rs.campo(0).toLongLong());
    l.centroCustoId = long(rs.campo(1).toLongLong());
    const long senso = long(rs.campo(2).toLongLong());
    l.operacao = operacaoDoSenso(senso);
    l.planoContaId = long(rs.campo(3).toLongLong());
    l.contrapartida = long(rs.campo(4).toLongLong());
    l.origem = contaDaBaixa(rs.campo(5), rs.campo(6));
    l.tipoLancamentoId = long(rs.campo(7).toLongLong());
    l.numeroDocumento = rs.campo(8).toString();
    l.historico = rs.campo(9).toString();
    l.valor = rs.campo(10).toDouble();
    l.data = rs.campo(11).toDate();
    rs.fechar();
    QList<long> chaves{l.id};
    if (l.operacao == Operacao::Transferencia) {
        l.planoContaId = 0;
        // The other side's account is read from the counterpart's first settlement; without one it
        // stays unchosen.
        const ContaFinanceira outra = [&] {
            db::Recordset b = calc::consultar(QStringLiteral("SELECT ContaCaixaID, ContaMovimentoID FROM "
                                                             "LancamentoBaixas WHERE LancamentoID = ? ORDER BY "
                                                             "LancamentoBaixasID"),
                                              {qlonglong(l.contrapartida)});
            return b.eof() ? ContaFinanceira{} : contaDaBaixa(b.campo(0), b.campo(1));
        }();
        // Shown as stored: the outgoing row's account is the origin.
        if (senso == kSensoTransfSaida) {
            // Asking for 121 of the pair 120/121 finds sense 5, so its own account becomes the
            // destination and that of 120 the origin. l.id remains 121, the row asked for, and
            // l.contrapartida 120.
            l.destino = outra;
        } else {
            l.destino = l.origem;
            l.origem = outra;
        }
        if (l.contrapartida > 0) chaves << l.contrapartida;
    }
    // One foreign half makes the whole transfer not proprio, and one closed half makes it fechado,
    // matching what podeReescrever would refuse.
    for (long id : chaves) {
        l.proprio = l.proprio && tituloProprio(id);
        l.fechado = l.fechado || tituloFechado(id);
    }
    return l;
}

comum::Resultado gfGravarLancamentoCaixa(LancamentoCaixa& l, qint16 piPermissao)
{
    // Type and id are compared together, so a cash box and a bank account with the same number are
    // accepted. Two unchosen accounts compare equal and are refused.
    if (l.operacao == Operacao::Transferencia && l.origem == l.destino)
        return comum::Resultado::falha(ksContasIguais, QStringLiteral("cmbContaDestino"));
    // The operation gives the direction: an amount below zero would turn a receipt into a
    // payment, or a transfer round, behind the operation shown.
    if (comum::Resultado r = comum::recusarNegativo(l.valor, ksRotuloValorLancamento, QStringLiteral("txtValor")); !r)
        return r;
    const long id = l.id, contrapartida = l.contrapartida;
    comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        // This covers the new date; the stored date is covered by podeReescrever. Both are needed,
        // or an entry could be moved into a closed month or out of one.
        if (comum::Resultado aberto =
                comum::recusarMesFechado(l.data, QStringLiteral("Data do Laçto."), QStringLiteral("txtDataLancamento"));
            !aberto)
            return aberto;
        if (l.id <= 0) {
            return l.operacao == Operacao::Transferencia ? inserirTransferencia(l, piPermissao)
                                                         : inserirEntrada(l, piPermissao);
        }
        const std::optional<Titulo> t = lerTitulo(l.id);
        if (!t) return comum::Resultado::falha(gfMensagemLancamentoInexistente(QString::number(l.id)));
        const QList<long> chaves = chavesDoLancamento(*t);
        if (comum::Resultado pode = podeReescrever(chaves); !pode) return pode;
        const bool eraTransferencia =
            chaves.size() > 1 || t->senso == kSensoTransfSaida || t->senso == kSensoTransfEntrada;
        // A plain entry cannot be turned into a transfer or back by rewriting, because the two are
        // stored with a different number of rows.
        if (eraTransferencia != (l.operacao == Operacao::Transferencia))
            return comum::Resultado::falha(comum::kErroGravacao);
        if (!eraTransferencia) return alterarEntrada(l, piPermissao);
        // A transfer is stored again whole, with fresh keys and not reconciled.
        if (!apagar(chaves, piPermissao)) return falhaGravacao();
        // The old keys are cleared because their rows no longer exist; inserirTransferencia fills
        // in the new pair.
        l.id = 0;
        l.contrapartida = 0;
        return inserirTransferencia(l, piPermissao);
    });
    // The lambda may have cleared or replaced the keys before a later step failed. Restoring them
    // keeps the struct pointing at the rows that the rollback brought back, so a second try is
    // still a rewrite and not an insert.
    if (!r) {
        // Rolled back: the screen still shows what it loaded.
        l.id = id;
        l.contrapartida = contrapartida;
    }
    return r;
}

comum::Resultado gfExcluirLancamentoCaixa(long plLancamentoId, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        const std::optional<Titulo> t = lerTitulo(plLancamentoId);
        if (!t) return comum::Resultado::falha(gfMensagemLancamentoInexistente(QString::number(plLancamentoId)));
        // Either row of a transfer may be given; the counterpart is found from the stored title
        // and goes with it.
        const QList<long> chaves = chavesDoLancamento(*t);
        if (comum::Resultado pode = podeReescrever(chaves); !pode) return pode;
        if (!apagar(chaves, piPermissao)) return falhaGravacao();
        return comum::Resultado::sucesso(QStringLiteral("Exclusão efetuada com êxito."));
    });
}

} // namespace tesouraria
