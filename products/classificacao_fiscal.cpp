#include "products/classificacao_fiscal.h"

#include "calc/consultas.h"
#include "calc/ibpt.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "common/nulos.h"
#include "platform/db/conexao.h"
#include "products/valores.h"

namespace produtos {

namespace {

const QString kLegendaIPI = QStringLiteral("IPI %");

QString numero2(const db::Valor& v) { return gfFormatarNumeroBrasil(v.toDouble(), 2); }

// The forms one code may be stored in: the mask, the bare digits, and as typed.
QVariantList formasDoCodigo(const QString& codigo)
{
    const QString digitos = gfExtrairNumeros(codigo);
    QVariantList formas{codigo.trimmed(), digitos};
    if (digitos.size() == 8)
        formas << digitos.left(4) + QLatin1Char('.') + digitos.mid(4, 2) + QLatin1Char('.') + digitos.mid(6, 2);
    return formas;
}

// A rate or a tax-burden percentage below zero means nothing: it is refused naming the field.
Checagem naoNegativo(const QString& psTexto, const QString& psCampo, const QString& psRotulo, const QString& psLegenda)
{
    if (emBranco(psTexto) || numeroDe(psTexto) >= 0) return std::nullopt;
    return FalhaCampo{psCampo, psRotulo, comum::textoCampoNegativo(psLegenda)};
}

Checagem taxasNaoNegativas(const DadosClassificacao& d, bool pbPercentuais)
{
    if (auto f = naoNegativo(d.aliquotaIPI, QStringLiteral("txtAliqIPI"), QStringLiteral("lblAliqIPI"), kLegendaIPI))
        return f;
    if (!pbPercentuais) return std::nullopt;
    if (auto f = naoNegativo(d.percentualNacional, QStringLiteral("txtAliqImpNac"), QStringLiteral("lblAliqImpNac"),
                             QStringLiteral("Produto Nacional (%)")))
        return f;
    return naoNegativo(d.percentualImportado, QStringLiteral("txtAliqImpImp"), QStringLiteral("lblAliqImpImp"),
                       QStringLiteral("Produto Importado (%)"));
}

void percentuaisDoIBPT(DadosClassificacao& d)
{
    gfExibirPercentualIBPT(d.codigo, d.exTipi, QString(), &d.percentualNacional, &d.percentualImportado);
}

int inserir(DadosClassificacao& d, bool comPercentuais, qint16 permissao)
{
    const long unidade = unidadeAtual();
    return gfInserirComNovoID(QStringLiteral("ClassificacaoFiscal"), [&](long novo) {
        d.id = novo;
        QString colunas = QStringLiteral(
            "UnidadeOperacionalID, ClassificacaoFiscalID, Descricao, Codigo, ExTipi, AliquotaIPI, CodigoCEST");
        QVariantList v{chave(unidade),           chave(novo),           textoOuNulo(d.descricao),
                       textoOuNulo(d.codigo),    textoOuNulo(d.exTipi), numeroArredondado(d.aliquotaIPI, 2),
                       textoOuNulo(d.codigoCEST)};
        if (comPercentuais) {
            colunas += QStringLiteral(", PercentualProdNac, PercentualProdImp");
            v << numeroArredondado(d.percentualNacional, 2) << numeroArredondado(d.percentualImportado, 2);
        }
        return gfExecutarSQL(QStringLiteral("INSERT INTO ClassificacaoFiscal (%1) VALUES (%2)")
                                 .arg(colunas, QStringLiteral("?, ").repeated(v.size() - 1) + QLatin1Char('?')),
                             permissao, true, v);
    });
}

int alterar(const DadosClassificacao& d, bool comPercentuais, qint16 permissao)
{
    QString sets = QStringLiteral("Descricao = ?, Codigo = ?, ExTipi = ?, AliquotaIPI = ?, CodigoCEST = ?");
    QVariantList v{textoOuNulo(d.descricao), textoOuNulo(d.codigo), textoOuNulo(d.exTipi),
                   numeroArredondado(d.aliquotaIPI, 2), textoOuNulo(d.codigoCEST)};
    if (comPercentuais) {
        sets += QStringLiteral(", PercentualProdNac = ?, PercentualProdImp = ?");
        v << numeroArredondado(d.percentualNacional, 2) << numeroArredondado(d.percentualImportado, 2);
    }
    v << chave(d.id);
    return gfExecutarSQL(QStringLiteral("UPDATE ClassificacaoFiscal SET %1 WHERE ClassificacaoFiscalID = ?").arg(sets),
                         permissao, true, v);
}

} // namespace

bool percentuaisDigitados(long plModo) { return plModo < kTributosNaoSeAplica || plModo > kTributosIBPT; }

std::optional<DadosClassificacao> lerClassificacao(long plId, long plModo)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT Descricao, Codigo, ExTipi, AliquotaIPI, PercentualProdNac, "
                                       "PercentualProdImp, CodigoCEST FROM ClassificacaoFiscal "
                                       "WHERE ClassificacaoFiscalID = ?"),
                        {chave(plId)});
    if (rs.eof()) return std::nullopt;
    DadosClassificacao d;
    d.id = plId;
    d.descricao = rs["Descricao"].toString();
    d.codigo = rs["Codigo"].toString();
    // Only an exception above 0 is shown.
    const QString ex = rs["ExTipi"].toString().trimmed();
    d.exTipi = ex.toDouble() > 0 ? ex : QString();
    d.aliquotaIPI = numero2(rs["AliquotaIPI"]);
    d.percentualNacional = numero2(rs["PercentualProdNac"]);
    d.percentualImportado = numero2(rs["PercentualProdImp"]);
    d.codigoCEST = rs["CodigoCEST"].toString();
    rs.fechar();
    if (plModo == kTributosIBPT) percentuaisDoIBPT(d);
    return d;
}

Checagem consistirClassificacao(DadosClassificacao& d, long plModo)
{
    const QString descricao = QStringLiteral("Descrição");
    if (auto f = obrigatorio(d.descricao, QStringLiteral("cmbDescricao"), QStringLiteral("lblDescricao"), descricao))
        return f;
    if (auto f =
            tamanhoMaximo(d.descricao, 50, QStringLiteral("cmbDescricao"), QStringLiteral("lblDescricao"), descricao))
        return f;
    if (auto f = obrigatorio(d.codigo, QStringLiteral("txtCodigo"), QStringLiteral("lblCodigo"),
                             QStringLiteral("Código NCM")))
        return f;
    d.codigo = d.codigo.toUpper();
    if (!emBranco(d.exTipi) && !ehNumero(d.exTipi))
        return FalhaCampo{QStringLiteral("txtExTipi"), QStringLiteral("lblExTipi"),
                          mensagemNumerico(QStringLiteral("Exceção da TIPI"))};
    // A rate typed as text would be written, and copied to the products, as 0.
    if (!emBranco(d.aliquotaIPI) && !ehNumero(d.aliquotaIPI))
        return FalhaCampo{QStringLiteral("txtAliqIPI"), QStringLiteral("lblAliqIPI"), mensagemNumerico(kLegendaIPI)};
    if (percentuaisDigitados(plModo)) {
        if (auto f = numeroObrigatorio(d.percentualNacional, QStringLiteral("txtAliqImpNac"),
                                       QStringLiteral("lblAliqImpNac"), QStringLiteral("Produto Nacional (%)")))
            return f;
        if (auto f = numeroObrigatorio(d.percentualImportado, QStringLiteral("txtAliqImpImp"),
                                       QStringLiteral("lblAliqImpImp"), QStringLiteral("Produto Importado (%)")))
            return f;
    }
    if (auto f = taxasNaoNegativas(d, percentuaisDigitados(plModo))) return f;
    if (plModo == kTributosNaoSeAplica) {
        d.percentualNacional = gfFormatarNumeroBrasil(0, 2);
        d.percentualImportado = gfFormatarNumeroBrasil(0, 2);
    } else if (plModo == kTributosIBPT) {
        // A code the table lacks shows its box; the save goes on.
        percentuaisDoIBPT(d);
    }
    return std::nullopt;
}

Checagem verificarDuplicidadeClassificacao(const DadosClassificacao& d)
{
    const QVariantList formas = formasDoCodigo(d.codigo);
    QString sql =
        QStringLiteral("SELECT ClassificacaoFiscalID FROM ClassificacaoFiscal WHERE (Descricao = ? OR Codigo IN (%1))")
            .arg(QStringLiteral("?, ").repeated(formas.size() - 1) + QLatin1Char('?'));
    QVariantList p{d.descricao.trimmed()};
    p << formas;
    if (d.id != 0) {
        sql += QStringLiteral(" AND ClassificacaoFiscalID <> ?");
        p << chave(d.id);
    }
    if (!calc::existeLinha(sql, p)) return std::nullopt;
    return FalhaCampo{QStringLiteral("cmbDescricao"), QStringLiteral("lblDescricao"), kRegistroExistente};
}

comum::Resultado gravarClassificacao(DadosClassificacao& d, long plModo, qint16 piPermissao)
{
    const bool novo = d.id == 0;
    const bool comPercentuais = percentuaisDigitados(plModo);
    if (Checagem f = taxasNaoNegativas(d, comPercentuais)) {
        comum::Resultado r = comum::Resultado::falha(f->mensagem, f->campo);
        r.caixa = comum::Caixa::Aviso;
        return r;
    }
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        return comum::resultadoSql(novo ? inserir(d, comPercentuais, piPermissao)
                                        : alterar(d, comPercentuais, piPermissao));
    });
    if (!r.ok && novo) d.id = 0;
    return r;
}

int atualizarIPIProdutos(long plId, const QString& psAliquotaIPI, qint16 piPermissao)
{
    // The save refused it with its message already.
    if (numeroDe(psAliquotaIPI) < 0) return kSqlErro;
    return gfExecutarSQL(QStringLiteral("UPDATE Produto SET AliquotaIPI = ? WHERE ClassificacaoFiscalID = ?"),
                         piPermissao, true, {numeroArredondado(psAliquotaIPI, 2), chave(plId)});
}

comum::Resultado excluirClassificacao(long plId, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        int r = gfExecutarSQL(QStringLiteral("DELETE FROM NVE WHERE ClassificacaoFiscalID = ?"), piPermissao, true,
                              {chave(plId)});
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("DELETE FROM ClassificacaoFiscal WHERE ClassificacaoFiscalID = ?"),
                              piPermissao, true, {chave(plId)});
        return comum::resultadoSql(r);
    });
}

QList<CodigoNVE> listarNVE(long plClassificacaoId)
{
    QList<CodigoNVE> lista;
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT NVEId, Descricao FROM NVE WHERE ClassificacaoFiscalID = ?"),
                        {chave(plClassificacaoId)});
    for (; !rs.eof(); rs.moveNext()) lista.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString()});
    return lista;
}

Checagem consistirNVE(const QString& psCodigo)
{
    if (psCodigo.trimmed().size() == 6) return std::nullopt;
    return FalhaCampo{QStringLiteral("txtCodigoNVE"), QStringLiteral("lblCodigoNVE"),
                      QStringLiteral("Código NVE invalido.")};
}

Checagem verificarDuplicidadeNVE(long plClassificacaoId, long plNveId, const QString& psCodigo)
{
    if (!calc::existeLinha(
            QStringLiteral("SELECT NVEId FROM NVE WHERE ClassificacaoFiscalID = ? AND Descricao = ? AND NVEId <> ?"),
            {chave(plClassificacaoId), psCodigo.trimmed(), chave(plNveId)}))
        return std::nullopt;
    return FalhaCampo{QStringLiteral("txtCodigoNVE"), QStringLiteral("lblCodigoNVE"), kRegistroExistente};
}

int gravarNVE(long plClassificacaoId, long& plNveId, const QString& psCodigo, qint16 piPermissao)
{
    if (plNveId != 0)
        return gfExecutarSQL(QStringLiteral("UPDATE NVE SET Descricao = ? WHERE NVEId = ?"), piPermissao, true,
                             {textoOuNulo(psCodigo), chave(plNveId)});
    long novo = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("NVE"),
        [&](long k) {
            return gfExecutarSQL(QStringLiteral(
                                     "INSERT INTO NVE (NVEId, ClassificacaoFiscalID, Descricao) VALUES (?, ?, ?)"),
                                 piPermissao, true, {chave(k), chave(plClassificacaoId), textoOuNulo(psCodigo)});
        },
        &novo);
    if (r == kSqlExecutado) plNveId = novo;
    return r;
}

int excluirNVE(long plNveId, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM NVE WHERE NVEId = ?"), piPermissao, true, {chave(plNveId)});
}

} // namespace produtos
