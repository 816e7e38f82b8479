#include "common/telas/combos.h"

#include "common/globais.h"
#include "common/mensagemerro.h"
#include "common/opcoes.h"
#include "platform/db/identificador.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"

#include <QLabel>
#include <QLineEdit>
#include <QFontDatabase>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {

const QString kComoPrefixo = QStringLiteral(" LIKE ? ESCAPE '\\'");

QString id(const QString& nome)
{
    if (!db::identificadorQualificadoValido(nome)) throw std::invalid_argument("nome inválido: " + nome.toStdString());
    return nome;
}

QVariant numero(long v) { return QVariant::fromValue<qlonglong>(v); }

// Digits separated by commas, for IN lists built from data.
QString listaNumeros(const QString& lista)
{
    QStringList r;
    for (const QString& s : lista.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const long n = s.trimmed().toLong(&ok);
        if (!ok) throw std::invalid_argument("lista inválida: " + lista.toStdString());
        r << QString::number(n);
    }
    return r.join(", ");
}

// A query with its conditions joined by AND.
struct Consulta {
    QString selecao;
    QStringList condicoes;
    QVariantList parametros;
    QString ordem;

    void onde(const QString& c, const QVariantList& p = {})
    {
        condicoes << c;
        parametros += p;
    }
    void prefixo(ui::Combo* combo, const QString& coluna)
    {
        const QString t = combo->texto().trimmed();
        if (!t.isEmpty()) onde(coluna + kComoPrefixo, {gfPadraoPrefixo(t)});
    }
    QString sql() const
    {
        QString s = selecao;
        if (!condicoes.isEmpty()) s += " WHERE " + condicoes.join(" AND ");
        if (!ordem.isEmpty()) s += " ORDER BY " + ordem;
        return s;
    }
};

void preencher(ui::Combo* combo, const Consulta& c, const std::function<QString(const db::Recordset&)>& textoItem,
               const QString& colunaID)
{
    db::Recordset rs = goConexao->consultar(c.sql(), c.parametros);
    combo->limpar();
    for (; !rs.eof(); rs.moveNext()) combo->adicionarItem(textoItem(rs), long(rs[colunaID].toLongLong()));
    rs.fechar();
}

auto coluna(const QString& nome)
{
    return [nome](const db::Recordset& rs) { return rs[nome].toString(); };
}

auto duas(const QString& a, const QString& b)
{
    return [a, b](const db::Recordset& rs) { return rs[a].toString() + " - " + rs[b].toString(); };
}

QVariant unidade() { return numero(ui::servicos().unidadeAtual()); }

void definirTextoControle(QWidget* w, const QString& t)
{
    if (auto* m = qobject_cast<ui::CaixaMascara*>(w))
        m->definirTexto(t);
    else if (auto* l = qobject_cast<QLineEdit*>(w))
        l->setText(t);
    else if (auto* r = qobject_cast<QLabel*>(w))
        r->setText(t);
    else if (auto* c = qobject_cast<ui::Combo*>(w))
        c->definirTexto(t);
}

void pessoas(ui::Combo* combo, const QString& classes, bool incluirEmpresa, bool somenteEmpresa,
             std::optional<bool> somenteHabilitadas, bool digitado, const QString& colunaTexto,
             const QString& colunaPrefixo)
{
    ui::CursorOcupado cursor;
    Consulta c;
    c.selecao = "SELECT DISTINCT P.PessoaID, P." + colunaTexto
                + " FROM Pessoa P INNER JOIN Pessoa_ClassePessoa C ON C.PessoaID = P.PessoaID";
    c.onde("C.ClassePessoaID IN (" + listaNumeros(classes) + ")");
    if (!incluirEmpresa) c.onde("P.PessoaID <> 7 AND P.PessoaID > 0");
    if (somenteEmpresa) c.onde("(P.PessoaID = 7 OR P.PessoaID < -1)");
    if (somenteHabilitadas.value_or(false)) c.onde("(P.Desabilitado = 0 OR P.Desabilitado IS NULL)");
    if (digitado) c.prefixo(combo, "P." + colunaPrefixo);
    c.ordem = "P." + colunaTexto;
    preencher(combo, c, coluna(colunaTexto), "PessoaID");
}

void simples(ui::Combo* combo, const QString& tabela, const QString& chave, const QString& mostra,
             const QString& filtro, const QVariantList& p, bool digitado, bool ampulheta = false)
{
    ui::CursorOcupado cursor(ampulheta);
    Consulta c;
    c.selecao = "SELECT " + chave + ", " + mostra + " FROM " + tabela;
    if (!filtro.isEmpty()) c.onde(filtro, p);
    if (digitado) c.prefixo(combo, mostra);
    c.ordem = mostra;
    preencher(combo, c, coluna(mostra), chave);
}

} // namespace

// --- generic fillers ---

void gfMontarComboPesquisa(ui::Combo* poCombo, QWidget*, const QString& psTabela, const QString& psCampoID,
                           const QString& psCampoCodigo, const QString& psCampoDescricao, bool pbUnidade,
                           bool pbOrdenarPorID)
{
    ui::CursorOcupado cursor;
    Consulta c;
    c.selecao = "SELECT " + id(psCampoID) + ", " + id(psCampoCodigo)
                + (psCampoDescricao.isEmpty() ? QString() : ", " + id(psCampoDescricao)) + " FROM " + id(psTabela);
    c.prefixo(poCombo, psCampoCodigo);
    if (pbUnidade) c.onde("UnidadeOperacionalID = ?", {unidade()});
    c.ordem = pbOrdenarPorID ? psCampoID : psCampoCodigo;
    preencher(poCombo, c,
              psCampoDescricao.isEmpty() ? std::function<QString(const db::Recordset&)>(coluna(psCampoCodigo))
                                         : duas(psCampoCodigo, psCampoDescricao),
              psCampoID);
}

void gfMontarComboFixa(ui::Combo* poCombo, QWidget*, const QString& psTabela, const QString& psCampoID,
                       const QString& psCampoCodigo, bool pbUnidade, const QString& psCampoDescricao,
                       bool pbOrdenarPorID)
{
    ui::CursorOcupado cursor;
    Consulta c;
    const bool comDescricao = !psCampoDescricao.isEmpty();
    c.selecao = "SELECT " + id(psCampoID) + ", " + id(psCampoCodigo)
                + (comDescricao ? " AS Descricao1, " + id(psCampoDescricao) : QString()) + " FROM " + id(psTabela);
    if (pbUnidade) c.onde("UnidadeOperacionalID = ?", {unidade()});
    c.ordem = pbOrdenarPorID ? psCampoID : psCampoCodigo;
    preencher(poCombo, c,
              comDescricao ? std::function<QString(const db::Recordset&)>(duas("Descricao1", psCampoDescricao))
                           : coluna(psCampoCodigo),
              psCampoID);
}

bool gfMontarComboFixaPesquisa(ui::Combo* poCombo, QWidget* poRotulo, const QString& psTabela, const QString& psCampoID,
                               const QString& psCampoCodigo, bool pbUnidade, const QString& psCampoDescricao)
{
    try {
        gfMontarComboFixa(poCombo, poRotulo, psTabela, psCampoID, psCampoCodigo, pbUnidade, psCampoDescricao, false);
        return true;
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), nullptr, "gfMontarComboFixaPesquisa", "Padrao");
        return false;
    }
}

void gfMontarComboPesquisaTransacao(long plTransacaoID, ui::Combo* poCombo, QWidget*, const QString& psTabela,
                                    const QString& psCampoID, const QString& psCampoCodigo,
                                    const QString& psCampoDescricao, bool pbUnidade, bool pbOrdenarPorID)
{
    ui::CursorOcupado cursor;
    Consulta c;
    c.selecao = "SELECT " + id(psCampoID) + ", " + id(psCampoCodigo)
                + (psCampoDescricao.isEmpty() ? QString() : ", " + id(psCampoDescricao)) + " FROM " + id(psTabela);
    c.onde("TransacaoId = ?", {numero(plTransacaoID)});
    c.prefixo(poCombo, psCampoCodigo);
    if (pbUnidade) c.onde("UnidadeOperacionalID = ?", {unidade()});
    c.ordem = pbOrdenarPorID ? psCampoID : psCampoCodigo;
    preencher(poCombo, c,
              psCampoDescricao.isEmpty() ? std::function<QString(const db::Recordset&)>(coluna(psCampoCodigo))
                                         : duas(psCampoCodigo, psCampoDescricao),
              psCampoID);
}

void gfCarregarComboRegistro(ui::Combo* poCombo, QWidget*, const QString& psTabela, const QString& psCampoID,
                             const QString& psCampoCodigo, long plID, const QString& psCampoDescricao)
{
    ui::CursorOcupado cursor;
    Consulta c;
    c.selecao = "SELECT " + id(psCampoID) + ", " + id(psCampoCodigo)
                + (psCampoDescricao.isEmpty() ? QString() : ", " + id(psCampoDescricao)) + " FROM " + id(psTabela);
    c.onde(psCampoID + " = ?", {numero(plID)});
    preencher(poCombo, c,
              psCampoDescricao.isEmpty() ? std::function<QString(const db::Recordset&)>(coluna(psCampoCodigo))
                                         : duas(psCampoCodigo, psCampoDescricao),
              psCampoID);
    if (poCombo->quantidade() == 0) {
        poCombo->definirIndice(-1);
        poCombo->definirTag(QString());
        return;
    }
    poCombo->definirIndice(0);
    poCombo->definirTag(poCombo->dadoItem(0));
}

void gfMontarComboTributacaoFixa(ui::Combo* poCombo, QWidget*, const QString& psTabela, const QString& psCampoID,
                                 const QString& psCampoCodigo, bool, const QString& psCampoDescricao)
{
    ui::CursorOcupado cursor;
    // The rows are marked 2 for the CSOSN codes and 3 for the CST ones; an unset regime lists none.
    const long regime = gfTributacaoFederalDasSituacoesICMS();
    Consulta c;
    c.selecao =
        "SELECT " + id(psCampoID) + ", " + id(psCampoCodigo) + ", " + id(psCampoDescricao) + " FROM " + id(psTabela);
    c.onde("TributacaoFederal = ?", {numero(regime)});
    preencher(
        poCombo, c,
        [psCampoCodigo, psCampoDescricao](const db::Recordset& rs) {
            return QString::number(rs[psCampoCodigo].toLongLong()).rightJustified(2, '0') + " - "
                   + rs[psCampoDescricao].toString();
        },
        psCampoID);
}

// --- positioners and loaders ---

void gfPosicionarCombo(ui::Combo* poCombo, long plID)
{
    for (int i = 0; i < poCombo->quantidade(); ++i)
        if (poCombo->dadoItem(i) == plID) {
            poCombo->definirIndice(i);
            return;
        }
}

bool gfPosicionarComboFixa(ui::Combo* poCombo, long plID)
{
    try {
        if (!poCombo) throw std::invalid_argument("combo inexistente");
        gfPosicionarCombo(poCombo, plID);
        return true;
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), nullptr, "gfPosicionarComboFixa", "Padrao");
        return false;
    }
}

void gfPosicionarComboTexto(ui::Combo* poCombo, const QString& psTexto)
{
    const QString alvo = psTexto.trimmed();
    for (int i = 0; i < poCombo->quantidade(); ++i) {
        poCombo->definirIndice(i);
        if (poCombo->textoItem(i).trimmed() == alvo) return;
    }
}

void gfMontarComboRegimeTributario(ui::Combo* poCombo)
{
    poCombo->limpar();
    poCombo->adicionarItem(QStringLiteral("1 - Simples Nacional - com receita bruto dentro dos limites"), 1);
    poCombo->adicionarItem(QStringLiteral("2 - Simples Nacional - excesso de sublimite de receita bruta"), 2);
    poCombo->adicionarItem(QStringLiteral("3 - Tributação Normal - Lucro Presumido / Lucro Real"), 3);
}

void gfMontarComboFonte(ui::Combo* poCombo)
{
    // The printer draws with the fonts the system offers.
    for (const QString& familia : QFontDatabase::families()) poCombo->adicionarItem(familia);
}

void gfPreencherCodigoPorID(QWidget* poControle, long plID, const QString& psTabela)
{
    definirTextoControle(poControle, QString());
    db::Recordset rs =
        goConexao->consultar("SELECT Codigo FROM " + id(psTabela) + " WHERE " + psTabela + "ID = ?", {numero(plID)});
    if (!rs.eof()) definirTextoControle(poControle, rs["Codigo"].toString());
    rs.fechar();
}

// --- entity fillers ---

void gfMontarComboPessoa(ui::Combo* c, QWidget*, const QString& cl, bool e, bool s, bool h)
{
    pessoas(c, cl, e, s, h, true, "Nome", "Nome");
}
void gfMontarComboPessoaTodas(ui::Combo* c, QWidget*, const QString& cl, bool e, bool s)
{
    pessoas(c, cl, e, s, std::nullopt, true, "Nome", "Nome");
}
void gfMontarComboPessoaFixa(ui::Combo* c, QWidget*, const QString& cl, bool e, bool s)
{
    pessoas(c, cl, e, s, std::nullopt, false, "Nome", "Nome");
}
void gfMontarComboPessoaEUnidades(ui::Combo* c, const QString& cl)
{
    ui::CursorOcupado cursor;
    Consulta q;
    q.selecao = "SELECT DISTINCT P.PessoaID, P.Nome FROM Pessoa P LEFT JOIN Pessoa_ClassePessoa C ON C.PessoaID = "
                "P.PessoaID";
    q.onde("(C.ClassePessoaID IN (" + listaNumeros(cl) + ") OR P.PessoaID = 7 OR P.PessoaID < -1)");
    q.onde("(P.Desabilitado = 0 OR P.Desabilitado IS NULL)");
    q.prefixo(c, "P.Nome");
    q.ordem = "P.Nome";
    preencher(c, q, coluna("Nome"), "PessoaID");
}
void gfMontarComboPessoaFantasia(ui::Combo* c, QWidget*, const QString& cl, bool e, bool s, bool h)
{
    // The list shows trade names, so the typed text is matched against them.
    pessoas(c, cl, e, s, h, true, "NomeFantasia", "NomeFantasia");
}

void gfMontarComboResponsavel(long plEmpresaID, ui::Combo* c, QWidget*)
{
    ui::CursorOcupado cursor;
    Consulta q;
    q.selecao =
        "SELECT DISTINCT P.PessoaID, P.Nome FROM Pessoa P INNER JOIN PessoaResponsavel R ON R.PessoaID = P.PessoaID";
    q.onde("R.EmpresaID = ?", {numero(plEmpresaID)});
    q.prefixo(c, "P.Nome");
    q.ordem = "P.Nome";
    preencher(c, q, coluna("Nome"), "PessoaID");
}

void gfMontarComboPais(ui::Combo* c, QWidget*) { simples(c, "Pais", "PaisID", "Descricao", {}, {}, false); }
void gfMontarComboEstadoFixa(ui::Combo* c, QWidget*, long p)
{
    simples(c, "Estado", "EstadoID", "Nome", "PaisID = ?", {numero(p)}, false);
}
void gfMontarComboEstado(ui::Combo* c, QWidget*, long p)
{
    simples(c, "Estado", "EstadoID", "Nome", "PaisID = ?", {numero(p)}, true);
}
void gfMontarComboCidadeFixa(ui::Combo* c, QWidget*, long e)
{
    simples(c, "Cidade", "CidadeID", "Descricao", "EstadoID = ?", {numero(e)}, false);
}
void gfMontarComboCidade(ui::Combo* c, QWidget*, long e)
{
    simples(c, "Cidade", "CidadeID", "Descricao", "EstadoID = ?", {numero(e)}, true);
}
void gfMontarComboBairroFixa(ui::Combo* c, QWidget*, long ci)
{
    simples(c, "Bairro", "BairroID", "Descricao", "CidadeID = ?", {numero(ci)}, false);
}
void gfMontarComboBairro(ui::Combo* c, QWidget*, long ci)
{
    simples(c, "Bairro", "BairroID", "Descricao", "CidadeID = ?", {numero(ci)}, true);
}

void gfMontarComboBairroCidade(ui::Combo* c, QWidget*)
{
    Consulta q;
    q.selecao = "SELECT B.BairroID, B.Descricao AS Bairro, C.Descricao AS Cidade FROM Bairro B INNER JOIN Cidade C ON "
                "C.CidadeID = B.CidadeID";
    q.prefixo(c, "B.Descricao");
    q.ordem = "B.Descricao, C.Descricao";
    preencher(c, q, duas("Bairro", "Cidade"), "BairroID");
}

void gfMontarComboServico(ui::Combo* c, QWidget*)
{
    simples(c, "Servico", "ServicoID", "Descricao", {}, {}, true, true);
}
void gfMontarComboGrupoConta(ui::Combo* c, QWidget*, long s)
{
    simples(c, "GrupoConta", "GrupoContaID", "Descricao", "SensoID = ?", {numero(s)}, true);
}
void gfMontarComboSubGrupoConta(ui::Combo* c, QWidget*, long s)
{
    simples(c, "SubGrupoConta", "SubGrupoContaID", "Descricao", "SensoID = ?", {numero(s)}, true);
}
void gfMontarComboPlanoConta(ui::Combo* c, QWidget*, long s)
{
    simples(c, "PlanoConta", "PlanoContaID", "Descricao", "SensoPlanoID = ?", {numero(s)}, true);
}

void gfMontarComboContaCaixa(ui::Combo* c, QWidget*, bool pbIncluirDesativadas)
{
    Consulta q;
    q.selecao = "SELECT C.ContaCaixaID, C.Descricao FROM ContaCaixa C INNER JOIN Pessoa P ON P.PessoaID = C.PessoaID";
    q.onde("C.UnidadeOperacionalID = ?", {unidade()});
    if (!pbIncluirDesativadas) q.onde("(C.Desativada = 0 OR C.Desativada IS NULL)");
    q.ordem = "C.Descricao";
    preencher(c, q, coluna("Descricao"), "ContaCaixaID");
}

void gfMontarComboContaMovimentoFixa(ui::Combo* c, QWidget*, bool pbInvestimento, bool pbTodas,
                                     bool pbIncluirDesativadas)
{
    Consulta q;
    q.selecao = "SELECT C.ContaMovimentoID, P.Nome, C.Agencia, C.Numero FROM ContaMovimento C INNER JOIN Pessoa P ON "
                "P.PessoaID = C.PessoaID";
    q.onde("C.UnidadeOperacionalID = ?", {unidade()});
    if (!pbTodas)
        q.onde(pbInvestimento ? "C.ContaInvestimento = 1" : "(C.ContaInvestimento = 0 OR C.ContaInvestimento IS NULL)");
    if (!pbIncluirDesativadas) q.onde("(C.Desativada = 0 OR C.Desativada IS NULL)");
    q.ordem = "P.Nome, C.Agencia, C.Numero";
    preencher(
        c, q,
        [](const db::Recordset& rs) {
            return rs["Nome"].toString() + " - " + rs["Agencia"].toString() + " - " + rs["Numero"].toString();
        },
        "ContaMovimentoID");
}

void gfMontarComboCondicaoPagamento(ui::Combo* c, QWidget*, long plTipo, bool pbIncluirNaoPositivas)
{
    Consulta q;
    q.selecao = "SELECT CondicaoPagamentoID, Descricao FROM CondicaoPagamento";
    q.onde("TipoLancamentoID = ?", {numero(plTipo)});
    if (!pbIncluirNaoPositivas) q.onde("CondicaoPagamentoID > 0");
    q.prefixo(c, "Descricao");
    q.ordem = "Descricao";
    preencher(c, q, coluna("Descricao"), "CondicaoPagamentoID");
}

void gfMontarComboSerieNF(ui::Combo* c, QWidget*, long plModelo)
{
    ui::CursorOcupado cursor;
    Consulta q;
    q.selecao = "SELECT SerieNFID, Descricao, Serie FROM SerieNF";
    q.onde("ModeloNFID = ?", {numero(plModelo)});
    q.ordem = "Serie";
    preencher(c, q, coluna("Descricao"), "SerieNFID");
}

void gfMontarComboNaturezaFixa(ui::Combo* c, QWidget*, long plSenso, long plTipo)
{
    Consulta q;
    q.selecao = "SELECT NaturezaID, Codigo, Descricao FROM Natureza";
    q.onde("SensoID = ? AND TipoNatureza = ?", {numero(plSenso), numero(plTipo)});
    q.ordem = "Descricao";
    preencher(c, q, duas("Codigo", "Descricao"), "NaturezaID");
}

void gfMontarComboNaturezaSenso(ui::Combo* c, QWidget*, long plSenso)
{
    Consulta q;
    q.selecao = "SELECT NaturezaID, Codigo, Descricao FROM Natureza";
    q.onde("SensoID = ?", {numero(plSenso)});
    q.prefixo(c, "Descricao");
    q.ordem = "Codigo";
    preencher(c, q, duas("Codigo", "Descricao"), "NaturezaID");
}

void gfMontarComboNatureza(ui::Combo* c, QWidget*, long plSenso, long plTipo)
{
    const QString tipos = plTipo == 6 ? "6, 8" : plTipo == 4 ? "7, 4" : QString::number(plTipo);
    Consulta q;
    q.selecao = "SELECT NaturezaID, Codigo, Descricao FROM Natureza";
    q.onde("SensoID = ? AND TipoNatureza IN (" + tipos + ")", {numero(plSenso)});
    q.prefixo(c, "Descricao");
    q.ordem = "Codigo";
    preencher(c, q, duas("Codigo", "Descricao"), "NaturezaID");
}

void gfMontarComboEnquadramentoIPI(ui::Combo* c, QWidget*, long plTributacaoIPIID)
{
    ui::CursorOcupado cursor;
    Consulta q;
    q.selecao = "SELECT E.TributacaoIPIEnqId, E.Descricao, E.Codigo FROM TributacaoIPI T INNER JOIN TributacaoIPIEnq E "
                "ON E.TributacaoIPIGrupoId = T.TributacaoIPIGrupoId";
    q.onde("T.TributacaoIPIId = ?", {numero(plTributacaoIPIID)});
    q.prefixo(c, "E.Descricao");
    q.ordem = "E.Codigo";
    preencher(c, q, coluna("Descricao"), "TributacaoIPIEnqId");
}

void gfMontarComboNumeroSerie(ui::Combo* c, QWidget*, long plProdutoID)
{
    ui::CursorOcupado cursor;
    Consulta q;
    q.selecao = "SELECT TransacaoProdutoSeEntradaId, Descricao FROM TransacaoProdutoSeEntrada";
    q.onde("ProdutoId = ? AND (TransacaoProdutoSaidaId IS NULL OR TransacaoProdutoSaidaId = 0)", {numero(plProdutoID)});
    q.ordem = "Descricao";
    preencher(c, q, coluna("Descricao"), "TransacaoProdutoSeEntradaId");
}

void gfMontarComboSituacaoFixa(ui::Combo* c, QWidget*, const QString& psSituacoes)
{
    Consulta q;
    q.selecao = "SELECT SituacaoID, Descricao FROM Situacao";
    if (!psSituacoes.trimmed().isEmpty()) q.onde("SituacaoID IN (" + listaNumeros(psSituacoes) + ")");
    preencher(c, q, coluna("Descricao"), "SituacaoID");
}

// --- address loaders ---

void gfMontarCombosLocalidade(long, long plBairroID, ui::Combo* poPais, ui::Combo* poEstado, ui::Combo* poCidade,
                              ui::Combo* poBairro, QWidget*, QWidget*, QWidget*, QWidget*)
{
    db::Recordset rs = goConexao->consultar(
        "SELECT P.PaisID, E.EstadoID, C.CidadeID, B.BairroID FROM ((Pais P INNER JOIN Estado E ON E.PaisID = P.PaisID) "
        "INNER JOIN Cidade C ON C.EstadoID = E.EstadoID) INNER JOIN Bairro B ON B.CidadeID = C.CidadeID "
        "WHERE B.BairroID = ?",
        {numero(plBairroID)});
    if (rs.eof()) return;
    const long pais = long(rs["PaisID"].toLongLong()), estado = long(rs["EstadoID"].toLongLong()),
               cidade = long(rs["CidadeID"].toLongLong()), bairro = long(rs["BairroID"].toLongLong());
    rs.fechar();
    gfCarregarComboRegistro(poPais, nullptr, "Pais", "PaisID", "Descricao", pais);
    gfCarregarComboRegistro(poEstado, nullptr, "Estado", "EstadoID", "Nome", estado);
    gfCarregarComboRegistro(poCidade, nullptr, "Cidade", "CidadeID", "Descricao", cidade);
    gfCarregarComboRegistro(poBairro, nullptr, "Bairro", "BairroID", "Descricao", bairro);
}

void gfPreencherDadosBairro(QWidget* poBairro, QLabel* poCidade, QLabel* poEstado, QLabel* poDDD)
{
    db::Recordset rs = goConexao->consultar(
        "SELECT B.Descricao AS Bairro, C.CidadeID, C.Descricao AS Cidade, C.PrefixoDDD, E.EstadoID, E.UF "
        "FROM (Bairro B INNER JOIN Cidade C ON C.CidadeID = B.CidadeID) INNER JOIN Estado E ON E.EstadoID = C.EstadoID "
        "WHERE B.BairroID = ?",
        {numero(ui::tag(poBairro).trimmed().toLong())});
    if (rs.eof()) return;
    definirTextoControle(poBairro, rs["Bairro"].toString() + " - " + rs["Cidade"].toString());
    ui::definirTag(poCidade, long(rs["CidadeID"].toLongLong()));
    poCidade->setText(rs["Cidade"].toString());
    ui::definirTag(poEstado, long(rs["EstadoID"].toLongLong()));
    poEstado->setText(rs["UF"].toString());
    if (poDDD) poDDD->setText(rs["PrefixoDDD"].toString());
    rs.fechar();
}

void gfPreencherEnderecoComercial(QWidget* poPessoa, QWidget* poLogradouro, QWidget* poNumero, QWidget* poComplemento,
                                  QWidget* poCep, QWidget* poBairro, QLabel* poCidade, QLabel* poEstado, QLabel* poDDD,
                                  QWidget* poTelefone)
{
    db::Recordset rs = goConexao->consultar(
        "SELECT E.PessoaEnderecoID, E.Logradouro, E.Numero, E.Complemento, E.CEP, E.BairroID, E.Telefone1 "
        "FROM PessoaEndereco E INNER JOIN Pessoa P ON P.PessoaID = E.PessoaID "
        "WHERE E.PessoaID = ? AND E.TipoEnderecoID = 2",
        {numero(ui::tag(poPessoa).trimmed().toLong())});
    if (rs.eof()) return;
    ui::definirTag(poLogradouro, long(rs["PessoaEnderecoID"].toLongLong()));
    definirTextoControle(poLogradouro, rs["Logradouro"].toString());
    definirTextoControle(poNumero, rs["Numero"].toString());
    definirTextoControle(poComplemento, rs["Complemento"].toString());
    definirTextoControle(poCep, rs["CEP"].toString());
    ui::definirTag(poBairro, long(rs["BairroID"].toLongLong()));
    const QString telefone = rs["Telefone1"].toString();
    rs.fechar();
    gfPreencherDadosBairro(poBairro, poCidade, poEstado, poDDD);
    definirTextoControle(poTelefone, telefone);
}
