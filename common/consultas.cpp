#include "common/consultas.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/parametros_janela.h"
#include "platform/db/identificador.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"

#include <QStringList>
#include <optional>
#include <stdexcept>

namespace {

std::function<void()>& liberacao()
{
    static std::function<void()> f;
    return f;
}

QString identificador(const QString& nome)
{
    if (!db::identificadorValido(nome))
        throw std::invalid_argument("nome inválido: " + nome.toStdString());
    return nome;
}

QVariant numero(long v) { return QVariant::fromValue<qlonglong>(v); }
QVariant unidadeConsultas() { return numero(ui::servicos().unidadeAtual()); }

std::optional<db::Valor> primeiro(const QString& sql, const QVariantList& p = {})
{
    db::Recordset rs = goConexao->consultar(sql, p);
    std::optional<db::Valor> v;
    if (!rs.eof())
        v = rs.campo(0);
    rs.fechar();
    return v;
}

QString texto(const QString& sql, const QVariantList& p)
{
    const auto v = primeiro(sql, p);
    return v ? v->toString() : QString();
}

bool existe(const QString& sql, const QVariantList& p) { return primeiro(sql, p).has_value(); }

long idDaTag(const QObject* controle) { return controle ? ui::tag(controle).trimmed().toLong() : 0; }

} // namespace

QString gfPegarCampoPorID(long plID, const QString& psTabela, const QString& psCampo)
{
    return texto("SELECT " + identificador(psCampo) + " FROM " + identificador(psTabela) + " WHERE " + psTabela + "ID = ?",
                 {numero(plID)});
}

QString gfPegarCampoPorChave(long plValor, const QString& psCampo, const QString& psTabela, const QString& psChave)
{
    return texto("SELECT " + identificador(psCampo) + " FROM " + identificador(psTabela) + " WHERE " + identificador(psChave) + " = ?",
                 {numero(plValor)});
}

QString gfPegarDescricaoPorTag(const QString& psTabela, const QString& psCampo, const QString& psChave,
                               const QObject* poControle)
{
    return gfPegarCampoPorChave(idDaTag(poControle), psCampo, psTabela, psChave);
}

QString gfPegarCodigoProduto(long id) { return texto("SELECT Codigo FROM Produto WHERE ProdutoID = ?", {numero(id)}); }
QString gfPegarCodigoPessoa(long id) { return texto("SELECT Codigo FROM Pessoa WHERE PessoaID = ?", {numero(id)}); }
QString gfPegarCpfCnpjPessoa(long id) { return texto("SELECT CpfCnpj FROM Pessoa WHERE PessoaID = ?", {numero(id)}); }
QString gfPegarEmailPessoa(long id) { return texto("SELECT Email FROM Pessoa WHERE PessoaID = ?", {numero(id)}); }

QString gfPegarUnidadeMedidaProduto(long id)
{
    return texto("SELECT U.Descricao FROM Produto P INNER JOIN UnidadeMedida U ON U.UnidadeMedidaID = P.UnidadeMedidaID "
                 "WHERE P.ProdutoID = ?",
                 {numero(id)});
}

QString gfPegarCodigoServico(long id) { return texto("SELECT Codigo FROM Servico WHERE ServicoID = ?", {numero(id)}); }

long gfPegarIDProdutoPorCodigo(const QString& psCodigo)
{
    const auto v = primeiro("SELECT ProdutoID FROM Produto WHERE Codigo = ?", {psCodigo.trimmed()});
    return v ? long(v->toLongLong()) : 0;
}

QString gfPegarObservacaoNatureza(long id)
{
    return texto("SELECT H.Observacao FROM Natureza N INNER JOIN Historico H ON H.HistoricoID = N.HistoricoID "
                 "WHERE N.NaturezaID = ?",
                 {numero(id)});
}

bool gfPegarAreaLivreComercio(long id)
{
    const auto v = primeiro("SELECT AreaLivreComercio FROM Natureza WHERE NaturezaID = ?", {numero(id)});
    return v && v->toBool();
}

long gfPegarPlanoContaNatureza(long id)
{
    db::Recordset rs = goConexao->consultar("SELECT PlanoContaID, Descricao FROM Natureza WHERE NaturezaID = ?", {numero(id)});
    if (rs.eof())
        return 0;
    const db::Valor conta = rs["PlanoContaID"];
    const QString descricao = rs["Descricao"].toString();
    rs.fechar();
    if (conta.isNull()) {
        ui::dialogos().mensagem("A Natureza " + descricao + " não possui um Plano de Contas associado.", ui::Botoes::Ok,
                                ui::Icone::Critico, gsUsuario);
        return 0;
    }
    return long(conta.toLongLong());
}

long gfPegarLeiTransparenciaNatureza(long id)
{
    const auto v = primeiro("SELECT LeiTransparenciaFiscal FROM Natureza WHERE NaturezaID = ?", {numero(id)});
    return v ? long(v->toLongLong()) : 0;
}

double gfPegarPercentualImpostosServico(long id)
{
    const auto v = primeiro("SELECT PercentualImpostos FROM Servico WHERE ServicoID = ?", {numero(id)});
    return v ? v->toDouble() : 0.0;
}

QString gfPegarDescricaoContaCaixa(const QObject* poControle)
{
    return texto("SELECT C.Descricao FROM ContaCaixa C INNER JOIN Pessoa P ON P.PessoaID = C.PessoaID "
                 "WHERE C.ContaCaixaID = ?",
                 {numero(idDaTag(poControle))});
}

QString gfPegarDescricaoContaMovimento(const QObject* poControle)
{
    db::Recordset rs = goConexao->consultar(
        "SELECT P.Nome, C.Agencia, C.Numero FROM ContaMovimento C INNER JOIN Pessoa P ON P.PessoaID = C.PessoaID "
        "WHERE C.ContaMovimentoID = ?",
        {numero(idDaTag(poControle))});
    QString r;
    if (!rs.eof())
        r = rs["Nome"].toString() + " - " + rs["Agencia"].toString() + " - " + rs["Numero"].toString();
    rs.fechar();
    return r;
}

bool gfPegarContaCondicaoPagamento(long plCondicaoPagamentoID, long& plContaCaixaID, long& plContaMovimentoID)
{
    db::Recordset rs = goConexao->consultar(
        "SELECT ContaCaixaID, ContaMovimentoID FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?",
        {numero(plCondicaoPagamentoID)});
    if (rs.eof())
        return false;
    const long caixa = gfTratarNuloInteiro(rs["ContaCaixaID"]);
    const long movimento = gfTratarNuloInteiro(rs["ContaMovimentoID"]);
    rs.fechar();
    if (caixa > 0) {
        plContaCaixaID = caixa;
        return true;
    }
    if (movimento > 0) {
        plContaMovimentoID = movimento;
        return true;
    }
    return false;
}

double gfPegarUltimoNumeroSerie(long plProdutoID)
{
    const auto v =
        primeiro("SELECT MAX(NumeroSerie) FROM ProdutoSerie WHERE ProdutoID = ? AND UnidadeOperacionalID = ?",
                 {numero(plProdutoID), unidadeConsultas()});
    return v ? v->toDouble() : 0.0;
}

long gfPegarNumeroMaximoItens(long plTipoNotaID)
{
    const auto v = primeiro("SELECT NumeroMaximoItens FROM ModeloNotaUnidadeOperacional WHERE TipoNotaID = ?",
                            {numero(plTipoNotaID)});
    return v ? long(v->toLongLong()) : 100;
}

bool gfVerificarEnderecoPessoa(long id)
{
    return existe("SELECT PessoaID FROM PessoaEndereco WHERE PessoaID = ?", {numero(id)});
}

bool gfVerificarTipoEnderecoPessoa(long id, long tipo)
{
    return existe("SELECT PessoaID FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = ?", {numero(id), numero(tipo)});
}

bool gfVerificarGradeProduto(long id)
{
    return existe("SELECT ProdutoID FROM ProdutoGrade WHERE ProdutoID = ?", {numero(id)});
}

bool gfVerificarSerieProduto(long id)
{
    return existe("SELECT ProdutoID FROM ProdutoSerie WHERE ProdutoID = ? AND UnidadeOperacionalID = ?",
                  {numero(id), unidadeConsultas()});
}

bool gfVerificarUsuarioAdministrador()
{
    return existe("SELECT PessoaID FROM PessoaUsuario WHERE PessoaID = ? AND GrupoUsuarioID = 1", {numero(glUsuarioID)});
}

QString gfMontarEnderecoPessoa(long plPessoaID, long plTipoEnderecoID)
{
    db::Recordset rs = goConexao->consultar(
        "SELECT E.Logradouro, E.Numero, E.Complemento, E.CEP FROM ((PessoaEndereco E "
        "INNER JOIN Bairro B ON B.BairroID = E.BairroID) INNER JOIN Cidade C ON C.CidadeID = B.CidadeID) "
        "INNER JOIN Estado U ON U.EstadoID = C.EstadoID WHERE E.PessoaID = ? AND E.TipoEnderecoID = ?",
        {numero(plPessoaID), numero(plTipoEnderecoID)});
    QString r;
    if (!rs.eof())
        r = rs["Logradouro"].toString() + ", " + rs["Numero"].toString() + " " + rs["Complemento"].toString() + " CEP:" + gfFormatarCep(rs["CEP"].toString());
    rs.fechar();
    return r;
}

void gfPegarEstadoUnidade(QString& psUF, long& plEstadoID)
{
    db::Recordset rs = goConexao->consultar(
        "SELECT U.UF, U.EstadoID FROM ((PessoaEndereco E INNER JOIN Bairro B ON B.BairroID = E.BairroID) "
        "INNER JOIN Cidade C ON C.CidadeID = B.CidadeID) INNER JOIN Estado U ON U.EstadoID = C.EstadoID "
        "WHERE E.PessoaID = ?",
        {unidadeConsultas()});
    if (rs.eof()) {
        psUF.clear();
        plEstadoID = 0;
    } else {
        psUF = rs["UF"].toString().toUpper();
        plEstadoID = long(rs["EstadoID"].toLongLong());
    }
    rs.fechar();
}

void gfDefinirLiberacaoAdministrador(std::function<void()> pfConfirmar) { liberacao() = std::move(pfConfirmar); }

bool gfSolicitarLiberacaoAdministrador(const QString& psTabela, const QString& psChave, long plID,
                                       const QString& psSituacoes)
{
    QStringList situacoes;
    for (const QString& s : psSituacoes.split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const long n = s.trimmed().toLong(&ok);
        if (!ok)
            throw std::invalid_argument("situação inválida: " + s.toStdString());
        situacoes << QString::number(n);
    }
    const QString tabela = identificador(psTabela), chave = identificador(psChave);
    const bool bloqueado =
        !situacoes.isEmpty() && existe("SELECT SituacaoID FROM " + tabela + " WHERE " + chave + " = ? AND SituacaoID IN (" + situacoes.join(", ") + ")", {numero(plID)});
    gbRetorno = false;
    comum::definirParametros({.glParametro1 = 0});
    if (!bloqueado)
        return true;
    if (liberacao())
        liberacao()();
    if (!gbRetorno)
        return false;
    gfExecutarSQL("UPDATE " + tabela + " SET UsuarioAdmPermissao = ? WHERE " + chave + " = ?", 1, false,
                  {numero(glParametro1), numero(plID)});
    return true;
}

QString gfMontarDiasSemana(long plDias)
{
    static const char* const nomes[] = {"Dom/", "Seg/", "Ter/", "Qua/", "Qui/", "Sex/", "Sáb/"};
    QString r;
    for (const QChar c : QString::number(plDias)) {
        const int d = c.digitValue();
        if (d >= 1 && d <= 7)
            r += QString::fromUtf8(nomes[d - 1]);
    }
    r.chop(1);
    return r;
}
