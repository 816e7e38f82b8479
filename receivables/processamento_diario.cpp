#include "receivables/processamento_diario.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "common/mensagemerro.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"
#include "receivables/titulos.h"

#include <QList>
#include <stdexcept>

namespace {

std::function<bool()>& baixaNegociados()
{
    static std::function<bool()> f;
    return f;
}

QVariant chaveProcessamento(long id) { return qlonglong(id); }

// Thrown by a step whose statement failed: gfExecutarSQL has shown why.
struct FalhaProcessamento : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void exigir(int resultado)
{
    if (resultado != kSqlExecutado) throw FalhaProcessamento(gfUltimoErroSQL().toStdString());
}

struct ContaFixaLinha {
    long centroCusto = 0, senso = 0, tipo = 0, plano = 0, pessoa = 0;
    QString descricao;
    int dia = 1;
    double valor = 0;
};

class Processamento {
public:
    explicit Processamento(contas::ObservadorProcessamento* o) : o_(o) {}

    void etapa(const QString& t)
    {
        if (o_) o_->etapa(t);
    }
    void passo(const QString& t)
    {
        if (o_) o_->passo(t);
    }
    void contador(int atual, int maximo)
    {
        if (o_) o_->contador(atual, maximo);
    }

    void gerarContasFixas(long unidade, const QDate& mes)
    {
        passo(QStringLiteral("Gerando Contas Fixas. Aguarde..."));
        QList<ContaFixaLinha> linhas;
        db::Recordset rs =
            calc::consultar(QStringLiteral(
                                "SELECT * FROM ContaFixa WHERE UnidadeOperacionalID = ? ORDER BY ContaFixaID"),
                            {chaveProcessamento(unidade)});
        for (; !rs.eof(); rs.moveNext()) {
            ContaFixaLinha l;
            l.centroCusto = long(rs["CentroCustoID"].toLongLong());
            l.senso = long(rs["SensoLancamentoID"].toLongLong());
            l.tipo = long(rs["TipoLancamentoID"].toLongLong());
            l.plano = long(rs["PlanoContaID"].toLongLong());
            l.pessoa = long(rs["PessoaID"].toLongLong());
            l.descricao = rs["Descricao"].toString();
            l.dia = rs["DiaVencimento"].toInt();
            l.valor = gfArredondar(gfTratarNuloNumero(rs["Valor"]), 2);
            linhas.append(l);
        }
        rs.fechar();
        for (int i = 0; i < linhas.size(); ++i) {
            contador(i + 1, int(linhas.size()));
            const ContaFixaLinha& l = linhas[i];
            const QDate vencimento = contas::vencimentoNoMes(mes.year(), mes.month(), l.dia);
            exigir(gfInserirComNovoID(QStringLiteral("Lancamento"), [&](long id) {
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, SensoLancamentoID, "
                                   "TipoLancamentoID, PlanoContaID, PessoaID, Descricao, LancamentoID, SituacaoID, "
                                   "NotaFiscalID, TransacaoID, ContaMovimentoID, DataEmissao, DataVencimento, "
                                   "ValorOriginal, ValorOriginalSaldo, UsuarioInclusao, DataInclusao) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 5, Null, Null, Null, ?, ?, ?, ?, ?, ?)"),
                    1, false,
                    {chaveProcessamento(unidade), chaveProcessamento(l.centroCusto), contas::idOuNulo(l.senso),
                     contas::idOuNulo(l.tipo), contas::idOuNulo(l.plano), contas::pessoaOuNulo(l.pessoa),
                     contas::textoOuNulo(l.descricao), chaveProcessamento(id), gdtDataTrabalho, vencimento, l.valor,
                     l.valor, chaveProcessamento(glUsuarioID), gdtDataTrabalho});
            }));
        }
        passo(QString());
        contador(0, 0);
    }

    // One statement for the whole unit: the same rows a row-by-row pass would change.
    void marcarAtrasados(long unidade)
    {
        passo(QStringLiteral("Atualizando Lançamentos. Aguarde..."));
        const QVariantList filtro{chaveProcessamento(unidade), chaveProcessamento(contas::kPrevisto), gdtDataTrabalho};
        const int quantidade = calc::primeiroValor(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE "
                                                                  "UnidadeOperacionalID = ? AND SituacaoID = ? AND "
                                                                  "DataVencimento < ?"),
                                                   filtro)
                                   .toInt();
        if (quantidade > 0) {
            contador(quantidade, quantidade);
            exigir(gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET SituacaoID = 3 WHERE UnidadeOperacionalID = ? "
                                                "AND SituacaoID = ? AND DataVencimento < ?"),
                                 1, false, filtro));
        }
        passo(QString());
        contador(0, 0);
    }

private:
    contas::ObservadorProcessamento* o_;
};

QList<long> unidadesOperacionais()
{
    QList<long> unidades;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT PessoaID FROM Pessoa WHERE PessoaID = 7 OR PessoaID < -1 ORDER BY PessoaID DESC"));
    for (; !rs.eof(); rs.moveNext()) unidades.append(long(rs["PessoaID"].toLongLong()));
    return unidades;
}

void devolverBandeira()
{
    gfExecutarSQL(QStringLiteral("UPDATE Configuracao SET FlagProcessando = 0"), 1, false);
}

} // namespace

void gfDefinirBaixaTitulosNegociados(std::function<bool()> pfBaixar) { baixaNegociados() = std::move(pfBaixar); }

namespace contas {

QString textoContador(int piAtual, int piMaximo)
{
    return QStringLiteral("Processando %1 de %2").arg(piAtual).arg(piMaximo);
}

QDate vencimentoNoMes(int piAno, int piMes, int piDia)
{
    const QDate primeiro(piAno, piMes, 1);
    return QDate(piAno, piMes, qBound(1, piDia, primeiro.daysInMonth()));
}

QList<QDate> mesesAGerar(const QDate& pdtUltimo, const QDate& pdtTrabalho)
{
    const QDate atual(pdtTrabalho.year(), pdtTrabalho.month(), 1);
    if (!pdtUltimo.isValid()) return {atual};
    QList<QDate> meses;
    for (QDate mes = QDate(pdtUltimo.year(), pdtUltimo.month(), 1).addMonths(1); mes <= atual; mes = mes.addMonths(1))
        meses.append(mes);
    return meses;
}

ResultadoProcessamento gfProcessarDiario(ObservadorProcessamento* poObservador)
{
    Processamento p(poObservador);
    bool nadaAFazer = false;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        // Read under the write lock: a workstation that processed meanwhile has moved it on.
        const QDate ultimo = calc::primeiroValor(QStringLiteral("SELECT DataProcessamento FROM Configuracao")).toDate();
        if (ultimo.isValid() && ultimo >= gdtDataTrabalho) {
            nadaAFazer = true;
            return comum::Resultado::falha({});
        }
        p.etapa(QStringLiteral("Processando as contas fixas"));
        const QList<QDate> meses = mesesAGerar(ultimo, gdtDataTrabalho);
        for (long unidade : unidadesOperacionais()) {
            for (const QDate& mes : meses) p.gerarContasFixas(unidade, mes);
            p.marcarAtrasados(unidade);
        }
        exigir(gfExecutarSQL(QStringLiteral("UPDATE Configuracao SET DataProcessamento = ?"), 1, false,
                             {gdtDataTrabalho}));
        p.etapa(QStringLiteral("Atualizandos a situação do contas do financeiro"));
        if (baixaNegociados() && !baixaNegociados()()) throw FalhaProcessamento(gfUltimoErroSQL().toStdString());
        return comum::Resultado::sucesso();
    });
    const ResultadoProcessamento resultado = r.ok         ? ResultadoProcessamento::Processado
                                             : nadaAFazer ? ResultadoProcessamento::NadaAFazer
                                                          : ResultadoProcessamento::Falhou;
    // Given back whatever happened, so the next start-up is not refused for nothing.
    devolverBandeira();
    p.etapa(QString());
    if (resultado == ResultadoProcessamento::Falhou)
        gfExibirMensagemErro(r.detalhe, nullptr, QStringLiteral("gfProcessarDiario"), QStringLiteral("frmProce"));
    return resultado;
}

} // namespace contas
