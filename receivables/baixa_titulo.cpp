#include "receivables/baixa_titulo.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/log_sistema.h"
#include "common/mes_fechado.h"
#include "receivables/titulos.h"

namespace contas {

namespace {

QVariant chave(long id) { return qlonglong(id); }

// What the saves need of the title, read inside their transaction.
struct EstadoTitulo {
    long situacao = 0;
    long senso = 0;
    long pessoaId = 0;
    long centroCustoId = 0;
    QString nomePessoa;
    QDate vencimento;
    double valorOriginal = 0;
    QString descricao;
};

QString rotuloDataBaixa(long senso)
{
    return senso == kPagar ? QStringLiteral("Dt. Pagamento") : QStringLiteral("Dt. Recebimento");
}

QDate dataDaBaixa(long baixaId)
{
    return calc::primeiroValor(QStringLiteral("SELECT DataBaixa FROM LancamentoBaixas WHERE LancamentoBaixasID = ?"),
                               {qlonglong(baixaId)})
        .toDate();
}

std::optional<EstadoTitulo> lerEstadoTitulo(long id)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT l.SituacaoID, l.SensoLancamentoID, l.PessoaID, l.CentroCustoID, l.DataVencimento, l.ValorOriginal, "
                       "l.Descricao, p.Nome FROM Lancamento l LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID "
                       "WHERE l.LancamentoID = ? AND l.UnidadeOperacionalID = ? AND l.TipoContaAcerto IS NULL"),
        {chave(id), chave(unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    EstadoTitulo t;
    t.situacao = long(rs["SituacaoID"].toLongLong());
    t.senso = long(rs["SensoLancamentoID"].toLongLong());
    t.pessoaId = long(rs["PessoaID"].toLongLong());
    t.centroCustoId = long(rs["CentroCustoID"].toLongLong());
    t.nomePessoa = rs["Nome"].toString();
    t.vencimento = rs["DataVencimento"].toDate();
    t.valorOriginal = gfTratarNuloNumero(rs["ValorOriginal"]);
    t.descricao = rs["Descricao"].toString();
    return t;
}

// The settlement's title, when that title belongs to the current unit.
long tituloDaBaixa(long baixaId)
{
    return long(calc::primeiroValor(QStringLiteral("SELECT lb.LancamentoID FROM LancamentoBaixas lb INNER JOIN "
                                                   "Lancamento l ON l.LancamentoID = lb.LancamentoID WHERE "
                                                   "lb.LancamentoBaixasID = ? AND l.UnidadeOperacionalID = ?"),
                                    {chave(baixaId), chave(unidadeAtual())})
                    .toLongLong());
}

double valorDaBaixa(long baixaId)
{
    return gfTratarNuloNumero(calc::primeiroValor(
        QStringLiteral("SELECT ValorOriginalBaixa FROM LancamentoBaixas WHERE LancamentoBaixasID = ?"), {chave(baixaId)}));
}

int excluirAcertos(long baixaId, qint16 permissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM Lancamento WHERE LancamentoBaixasID = ? AND "
                                        "UnidadeOperacionalID = ? AND TipoContaAcerto IS NOT NULL"),
                         permissao, false, {chave(baixaId), chave(unidadeAtual())});
}

int inserirAcerto(const DadosBaixa& b, const EstadoTitulo& t, long baixaId, long tipoAcerto, qint16 permissao)
{
    const bool acrescimo = tipoAcerto == kAcertoAcrescimo;
    // Interest goes the way of the settled title (received on a receivable, paid on a
    // payable); a discount the other way (granted on a receivable, obtained on a payable).
    const long sensoTitulo = t.senso == kPagar ? kPagar : kReceber;
    const long senso = acrescimo ? sensoTitulo : (sensoTitulo == kReceber ? kPagar : kReceber);
    const double valor = gfArredondar(acrescimo ? b.acrescimo : b.desconto, 2);
    const QString descricao = (acrescimo ? QStringLiteral("Acrescimos/Juros cfe. ") : QStringLiteral("Descontos/Abatimento cfe. ")) + b.textoTipo + QStringLiteral(" nº ") + gfAparar(b.numeroDocumento) + QStringLiteral(" - ") + t.nomePessoa;
    return gfInserirComNovoID(QStringLiteral("Lancamento"), [&](long id) {
        return gfExecutarSQL(
            QStringLiteral("INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, LancamentoID, SituacaoID, "
                           "NotaFiscalID, TransacaoID, ContaMovimentoID, ContaCaixaID, SensoLancamentoID, "
                           "TipoLancamentoID, PlanoContaID, PessoaID, Descricao, NumeroDocumento, DataEmissao, "
                           "DataVencimento, ValorOriginal, ValorOriginalSaldo, Acrescimo, Desconto, LancamentoBaixasID, "
                           "TipoContaAcerto, UsuarioInclusao, DataInclusao, Conciliado) "
                           "VALUES (?, ?, ?, 6, Null, Null, Null, Null, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 0)"),
            permissao, false,
            {chave(unidadeAtual()), chave(t.centroCustoId), chave(id), chave(senso),
             idOuNulo(b.tipoLancamentoId), idOuNulo(acrescimo ? b.planoAcrescimo : b.planoDesconto),
             pessoaOuNulo(t.pessoaId), textoOuNulo(descricao.left(kTamanhoHistorico)), textoOuNulo(b.numeroDocumento), b.dataBaixa, b.dataBaixa,
             valor, acrescimo ? QVariant(valor) : QVariant(), acrescimo ? QVariant() : QVariant(valor), chave(baixaId),
             chave(tipoAcerto), chave(glUsuarioID), gdtDataTrabalho});
    });
}

// The surcharge and discount titles of a settlement, those above 0.
bool inserirAcertos(const DadosBaixa& b, const EstadoTitulo& t, long baixaId, qint16 permissao)
{
    if (gfArredondar(b.acrescimo, 2) > 0 && inserirAcerto(b, t, baixaId, kAcertoAcrescimo, permissao) != kSqlExecutado)
        return false;
    if (gfArredondar(b.desconto, 2) > 0 && inserirAcerto(b, t, baixaId, kAcertoDesconto, permissao) != kSqlExecutado)
        return false;
    return true;
}

QVariant contaCaixa(const DadosBaixa& b) { return b.contaCaixaId > 0 ? chave(b.contaCaixaId) : QVariant(); }
QVariant contaMovimento(const DadosBaixa& b)
{
    return b.contaCaixaId <= 0 && b.contaMovimentoId > 0 ? chave(b.contaMovimentoId) : QVariant();
}

int alterarLinhaBaixa(const DadosBaixa& b, qint16 permissao)
{
    return gfExecutarSQL(
        QStringLiteral("UPDATE LancamentoBaixas SET ContaMovimentoID = ?, ContaCaixaID = ?, TipoLancamentoID = ?, "
                       "NumeroDocumentoBaixa = ?, Descricao = ?, ValorOriginalBaixa = ?, ValorTotalBaixa = ?, "
                       "DataBaixa = ?, DataBaixaSistema = ?, UsuarioAlteracao = ? WHERE LancamentoBaixasID = ?"),
        permissao, false,
        {contaMovimento(b), contaCaixa(b), idOuNulo(b.tipoLancamentoId), textoOuNulo(b.numeroDocumento),
         textoOuNulo(b.descricao), gfArredondar(b.valor, 2), totalBaixa(b.valor, b.acrescimo, b.desconto), b.dataBaixa,
         gdtDataTrabalho, chave(glUsuarioID), chave(b.lancamentoBaixasId)});
}

} // namespace

double totalBaixa(double pdValor, double pdAcrescimo, double pdDesconto)
{
    return gfArredondar(pdValor + pdAcrescimo - pdDesconto, 2);
}

QString descricaoConta(long plContaCaixaId, long plContaMovimentoId)
{
    if (plContaCaixaId > 0)
        return calc::primeiroValor(QStringLiteral("SELECT Descricao FROM ContaCaixa WHERE ContaCaixaID = ?"),
                                   {chave(plContaCaixaId)})
            .toString();
    if (plContaMovimentoId <= 0) return {};
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT p.Nome, c.Agencia, c.Numero FROM ContaMovimento c INNER "
                                                      "JOIN Pessoa p ON p.PessoaID = c.PessoaID WHERE "
                                                      "c.ContaMovimentoID = ?"),
                                       {chave(plContaMovimentoId)});
    if (rs.eof()) return {};
    return rs["Nome"].toString() + QStringLiteral(" - ") + rs["Agencia"].toString() + QStringLiteral(" - ")
           + rs["Numero"].toString();
}

QString historicoBaixa(long plSenso, const QString& psTextoTipo, const QString& psNumero, const QString& psNome)
{
    if (plSenso == kReceber)
        return QStringLiteral("Recebido através do ") + psTextoTipo + QStringLiteral(" Nº ") + psNumero + QStringLiteral(" - ") + psNome;
    return QStringLiteral("Pago através do ") + psTextoTipo + QStringLiteral(" - ") + psNome;
}

std::optional<TituloParaBaixa> carregarTituloParaBaixa(long plLancamentoId, long plSenso)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT l.*, p.Nome, pc.Descricao AS DescricaoPlano, t.Descricao AS DescricaoTipo, "
                       "s.Descricao AS DescricaoSituacao, cc.Descricao AS DescricaoCentroCusto "
                       "FROM ((((Lancamento l LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID) "
                       "LEFT JOIN PlanoConta pc ON pc.PlanoContaID = l.PlanoContaID) "
                       "LEFT JOIN TipoLancamento t ON t.TipoLancamentoID = l.TipoLancamentoID) "
                       "LEFT JOIN Situacao s ON s.SituacaoID = l.SituacaoID) "
                       "LEFT JOIN CentroCusto cc ON cc.CentroCustoID = l.CentroCustoID "
                       "WHERE l.LancamentoID = ? AND l.SensoLancamentoID = ? AND l.TipoContaAcerto IS NULL "
                       "AND l.UnidadeOperacionalID = ?"),
        {chave(plLancamentoId), chave(plSenso), chave(unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    TituloParaBaixa t;
    t.lancamentoId = plLancamentoId;
    t.senso = plSenso;
    t.situacao = long(rs["SituacaoID"].toLongLong());
    t.textoSituacao = rs["DescricaoSituacao"].toString();
    t.pessoaId = long(rs["PessoaID"].toLongLong());
    t.nomePessoa = rs["Nome"].toString();
    t.centroCustoId = long(rs["CentroCustoID"].toLongLong());
    t.descricaoCentroCusto = rs["DescricaoCentroCusto"].toString();
    t.planoContaId = long(rs["PlanoContaID"].toLongLong());
    t.descricaoPlano = t.planoContaId > 0 ? rs["DescricaoPlano"].toString() : QString();
    t.tipoLancamentoId = long(rs["TipoLancamentoID"].toLongLong());
    t.textoTipo = rs["DescricaoTipo"].toString();
    t.numeroDocumento = rs["NumeroDocumento"].toString();
    t.descricao = rs["Descricao"].toString();
    t.vencimento = rs["DataVencimento"].toDate();
    t.valorOriginal = gfTratarNuloNumero(rs["ValorOriginal"]);
    t.dataBaixaPropria = rs["DataBaixa"].toDate();
    t.contaCaixaPropria = long(rs["ContaCaixaID"].toLongLong());
    t.contaMovimentoPropria = long(rs["ContaMovimentoID"].toLongLong());
    t.capitalGiroId = long(rs["CapitalGiroId"].toLongLong());
    rs.fechar();
    t.somaBaixas = gfSomarBaixasLancamento(plLancamentoId);
    t.saldo = saldoTitulo(t.valorOriginal, t.somaBaixas);
    if (t.capitalGiroId > 0) {
        db::Recordset juros = calc::consultar(
            QStringLiteral("SELECT l.ValorOriginal, l.PlanoContaID, pc.Descricao FROM Lancamento l LEFT JOIN "
                           "PlanoConta pc ON pc.PlanoContaID = l.PlanoContaID WHERE l.LancamentoPrincipalId = ?"),
            {chave(plLancamentoId)});
        if (!juros.eof()) {
            t.temJuros = true;
            t.juros = gfTratarNuloNumero(juros["ValorOriginal"]);
            t.planoJuros = long(juros["PlanoContaID"].toLongLong());
            t.descricaoPlanoJuros = juros["Descricao"].toString();
        }
    }
    return t;
}

QList<long> titulosPorNumeroDocumento(const QString& psNumeroDocumento, long plSenso)
{
    QList<long> ids;
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE NumeroDocumento = ? "
                                                      "AND SensoLancamentoID = ? AND UnidadeOperacionalID = ? "
                                                      "ORDER BY LancamentoID"),
                                       {gfAparar(psNumeroDocumento), chave(plSenso), chave(unidadeAtual())});
    for (; !rs.eof(); rs.moveNext()) ids.append(long(rs["LancamentoID"].toLongLong()));
    return ids;
}

QList<LinhaBaixa> lerBaixas(long plLancamentoId)
{
    QList<LinhaBaixa> linhas;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT LancamentoBaixasID, DataBaixa, ValorOriginalBaixa, ValorTotalBaixa FROM "
                       "LancamentoBaixas WHERE LancamentoID = ? ORDER BY LancamentoBaixasID"),
        {chave(plLancamentoId)});
    for (; !rs.eof(); rs.moveNext()) {
        linhas.append({long(rs["LancamentoBaixasID"].toLongLong()), rs["DataBaixa"].toDate(),
                       gfTratarNuloNumero(rs["ValorOriginalBaixa"]), gfTratarNuloNumero(rs["ValorTotalBaixa"])});
    }
    return linhas;
}

std::optional<DadosBaixa> carregarBaixa(long plLancamentoBaixasId)
{
    const long titulo = tituloDaBaixa(plLancamentoBaixasId);
    if (titulo == 0) return std::nullopt;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT lb.*, t.Descricao AS DescricaoTipo FROM LancamentoBaixas lb LEFT JOIN TipoLancamento t "
                       "ON t.TipoLancamentoID = lb.TipoLancamentoID WHERE lb.LancamentoBaixasID = ?"),
        {chave(plLancamentoBaixasId)});
    if (rs.eof()) return std::nullopt;
    DadosBaixa b;
    b.lancamentoBaixasId = plLancamentoBaixasId;
    b.lancamentoId = titulo;
    b.contaCaixaId = long(rs["ContaCaixaID"].toLongLong());
    b.contaMovimentoId = long(rs["ContaMovimentoID"].toLongLong());
    b.tipoLancamentoId = long(rs["TipoLancamentoID"].toLongLong());
    b.textoTipo = rs["DescricaoTipo"].toString();
    b.numeroDocumento = rs["NumeroDocumentoBaixa"].toString();
    b.descricao = rs["Descricao"].toString();
    b.dataBaixa = rs["DataBaixa"].toDate();
    b.valor = gfTratarNuloNumero(rs["ValorOriginalBaixa"]);
    b.controleChequeId = long(rs["ControleChequeID"].toLongLong());
    rs.fechar();
    db::Recordset acertos = calc::consultar(
        QStringLiteral("SELECT TipoContaAcerto, ValorOriginal, PlanoContaID FROM Lancamento WHERE LancamentoBaixasID = ? "
                       "AND TipoContaAcerto IS NOT NULL AND UnidadeOperacionalID = ?"),
        {chave(plLancamentoBaixasId), chave(unidadeAtual())});
    for (; !acertos.eof(); acertos.moveNext()) {
        const double valor = gfTratarNuloNumero(acertos["ValorOriginal"]);
        const long plano = long(acertos["PlanoContaID"].toLongLong());
        if (acertos["TipoContaAcerto"].toLongLong() == kAcertoAcrescimo) {
            b.acrescimo = valor;
            b.planoAcrescimo = plano;
        } else {
            b.desconto = valor;
            b.planoDesconto = plano;
        }
    }
    return b;
}

bool atualizarSituacaoESaldo(long plLancamentoId, qint16 piPermissao)
{
    const std::optional<EstadoTitulo> t = lerEstadoTitulo(plLancamentoId);
    if (!t) return false;
    const double saldo = saldoTitulo(t->valorOriginal, gfSomarBaixasLancamento(plLancamentoId));
    const std::optional<long> situacao = situacaoAposBaixa(t->situacao, saldo, t->vencimento, gdtDataTrabalho);
    if (situacao && gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET SituacaoID = ? WHERE LancamentoID = ?"), piPermissao, false, {chave(*situacao), chave(plLancamentoId)}) != kSqlExecutado)
        return false;
    return gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET ValorOriginalSaldo = ? WHERE LancamentoID = ?"),
                         piPermissao, false, {saldo, chave(plLancamentoId)})
           == kSqlExecutado;
}

int inserirLinhaBaixa(const DadosBaixa& pdBaixa, qint16 piPermissao, long* plChave)
{
    return gfInserirComNovoID(
        QStringLiteral("LancamentoBaixas"),
        [&](long id) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ContaMovimentoID, "
                               "ContaCaixaID, TipoLancamentoID, NumeroDocumentoBaixa, Descricao, ValorOriginalBaixa, "
                               "ValorTotalBaixa, DataBaixa, DataBaixaSistema, UsuarioInclusao) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                piPermissao, false,
                {chave(id), chave(pdBaixa.lancamentoId), contaMovimento(pdBaixa), contaCaixa(pdBaixa),
                 idOuNulo(pdBaixa.tipoLancamentoId), textoOuNulo(pdBaixa.numeroDocumento),
                 textoOuNulo(pdBaixa.descricao), gfArredondar(pdBaixa.valor, 2),
                 totalBaixa(pdBaixa.valor, pdBaixa.acrescimo, pdBaixa.desconto), pdBaixa.dataBaixa, gdtDataTrabalho,
                 chave(glUsuarioID)});
        },
        plChave);
}

ResultadoBaixa gravarBaixa(DadosBaixa& pdBaixa, const QString& psTela, qint16 piPermissao, comum::Resultado* poFalha)
{
    if (totalBaixa(pdBaixa.valor, pdBaixa.acrescimo, pdBaixa.desconto) < 0) {
        if (poFalha) *poFalha = comum::Resultado::atencao(QStringLiteral("Valor da baixa não pode ser negativo"));
        return ResultadoBaixa::ValorNegativo;
    }
    const bool nova = pdBaixa.lancamentoBaixasId <= 0;
    // The balance as it stands, this settlement's own part given back when it is altered.
    auto cabe = [&](const EstadoTitulo& t) {
        double disponivel = saldoTitulo(t.valorOriginal, gfSomarBaixasLancamento(pdBaixa.lancamentoId));
        if (!nova) disponivel = gfArredondar(disponivel + valorDaBaixa(pdBaixa.lancamentoBaixasId), 2);
        return gfArredondar(disponivel - pdBaixa.valor, 2) >= 0;
    };
    const std::optional<EstadoTitulo> antes = lerEstadoTitulo(pdBaixa.lancamentoId);
    const comum::Resultado superior =
        comum::Resultado::atencao(QStringLiteral("O valor total baixado é superior ao original lançado."));
    if (antes && !cabe(*antes)) {
        if (poFalha) *poFalha = superior;
        return ResultadoBaixa::ValorSuperior;
    }
    ResultadoBaixa resultado = ResultadoBaixa::Falhou;
    long novaChave = 0;
    comum::Resultado fechado;
    const comum::Resultado gravou = comum::gravarEmTransacao([&] {
        const std::optional<EstadoTitulo> t = lerEstadoTitulo(pdBaixa.lancamentoId);
        if (!t) return false;
        if (!nova && tituloDaBaixa(pdBaixa.lancamentoBaixasId) != pdBaixa.lancamentoId) return false;
        // Neither the new date nor, for a change, the stored one may lie in a closed month.
        const QDate guardada = nova ? QDate() : dataDaBaixa(pdBaixa.lancamentoBaixasId);
        fechado = comum::recusarMesFechado(comum::dataEmMesFechado(guardada) ? guardada : pdBaixa.dataBaixa,
                                    rotuloDataBaixa(t->senso), QStringLiteral("txtDataBaixa"));
        if (!fechado) return false;
        // Read again under the write lock: another workstation may have settled meanwhile.
        if (!cabe(*t)) {
            resultado = ResultadoBaixa::ValorSuperior;
            return false;
        }
        long baixaId = pdBaixa.lancamentoBaixasId;
        if (nova) {
            if (inserirLinhaBaixa(pdBaixa, piPermissao, &baixaId) != kSqlExecutado) return false;
        } else if (excluirAcertos(baixaId, piPermissao) != kSqlExecutado || alterarLinhaBaixa(pdBaixa, piPermissao) != kSqlExecutado) {
            return false;
        }
        if (!inserirAcertos(pdBaixa, *t, baixaId, piPermissao)) return false;
        if (!atualizarSituacaoESaldo(pdBaixa.lancamentoId, piPermissao)) return false;
        if (gfGravarLogSistema(psTela, nova ? QStringLiteral("INCLUIR") : QStringLiteral("ALTERAR"), pdBaixa.dataBaixa,
                               pdBaixa.lancamentoId, pdBaixa.valor, pdBaixa.descricao)
            != kSqlExecutado)
            return false;
        novaChave = baixaId;
        return true;
    });
    if (resultado == ResultadoBaixa::ValorSuperior) {
        if (poFalha) *poFalha = superior;
        return resultado;
    }
    if (!fechado) {
        if (poFalha) *poFalha = fechado;
        return ResultadoBaixa::Falhou;
    }
    if (!gravou.ok) {
        if (poFalha) *poFalha = gravou;
        return ResultadoBaixa::Falhou;
    }
    pdBaixa.lancamentoBaixasId = novaChave;
    return ResultadoBaixa::Gravada;
}

comum::Resultado excluirBaixa(long plLancamentoBaixasId, const QString& psTela, qint16 piPermissao)
{
    comum::Resultado fechado;
    comum::Resultado r = comum::gravarEmTransacao(
        [&] {
            const std::optional<DadosBaixa> b = carregarBaixa(plLancamentoBaixasId);
            if (!b) return false;
            const std::optional<EstadoTitulo> t = lerEstadoTitulo(b->lancamentoId);
            if (!t) return false;
            fechado = comum::recusarMesFechado(b->dataBaixa, rotuloDataBaixa(t->senso), QStringLiteral("txtDataBaixa"));
            if (!fechado) return false;
            if (excluirAcertos(plLancamentoBaixasId, piPermissao) != kSqlExecutado) return false;
            if (gfExecutarSQL(QStringLiteral("DELETE FROM LancamentoBaixas WHERE LancamentoBaixasID = ?"), piPermissao,
                              false, {chave(plLancamentoBaixasId)})
                != kSqlExecutado)
                return false;
            // Without this settlement the title is open or overdue again, unless others still cover it.
            if (gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET SituacaoID = ? WHERE LancamentoID = ?"), piPermissao,
                              false, {chave(situacaoPorVencimento(t->vencimento, gdtDataTrabalho)), chave(b->lancamentoId)})
                != kSqlExecutado)
                return false;
            if (!atualizarSituacaoESaldo(b->lancamentoId, piPermissao)) return false;
            return gfGravarLogSistema(psTela, QStringLiteral("EXCLUIR"), b->dataBaixa, b->lancamentoId, b->valor,
                                      b->descricao)
                   == kSqlExecutado;
        },
        comum::kErroExclusao);
    return fechado ? r : fechado;
}

comum::Resultado cancelarTitulo(long plLancamentoId, const QString& psTela, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        const std::optional<EstadoTitulo> t = lerEstadoTitulo(plLancamentoId);
        if (!t) return false;
        const double saldo = saldoTitulo(t->valorOriginal, gfSomarBaixasLancamento(plLancamentoId));
        if (gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET SituacaoID = ?, ValorOriginalSaldo = ? WHERE LancamentoID = ?"),
                          piPermissao, false, {chave(kCancelado), saldo, chave(plLancamentoId)})
            != kSqlExecutado)
            return false;
        return gfGravarLogSistema(psTela, QStringLiteral("ALTERAR"), gdtDataTrabalho, plLancamentoId, saldo,
                                  t->descricao)
               == kSqlExecutado;
    });
}

comum::Resultado vincularCheque(long plLancamentoBaixasId, long plControleChequeId, qint16 piPermissao)
{
    comum::Resultado fechado;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (tituloDaBaixa(plLancamentoBaixasId) == 0) return false;
        // The settlement's cheque is part of what a closed month counted.
        fechado = comum::recusarMesFechado(dataDaBaixa(plLancamentoBaixasId), QStringLiteral("Data"));
        if (!fechado) return false;
        return gfExecutarSQL(QStringLiteral("UPDATE LancamentoBaixas SET ControleChequeID = ? WHERE LancamentoBaixasID = ?"),
                             piPermissao, false, {chave(plControleChequeId), chave(plLancamentoBaixasId)})
               == kSqlExecutado;
    });
    return fechado ? r : fechado;
}

} // namespace contas
