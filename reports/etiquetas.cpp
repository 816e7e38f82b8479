#include "reports/etiquetas.h"

#include "calc/consultas.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"

#include <QDir>
#include <QRegularExpression>

namespace relatorios {

std::optional<DadosEtiqueta> gfLerDadosEtiqueta(long plProdutoId)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT p.Descricao, p.Codigo, p.CodigoBarra, sg.Descricao AS Grupo FROM Produto p "
                            "INNER JOIN SubGrupoProduto sg ON p.SubGrupoProdutoID = sg.SubGrupoProdutoID "
                            "WHERE p.ProdutoID = ?"),
                        {qlonglong(plProdutoId)});
    if (rs.eof()) return std::nullopt;
    return DadosEtiqueta{rs["Grupo"].toString(), rs["Codigo"].toString(), rs["Descricao"].toString(),
                         rs["CodigoBarra"].toString().trimmed()};
}

QString gfPastaEtiquetas()
{
    // The workstation's key names its folder; anything but letters, digits, '-' and '_' is replaced.
    QString estacao = gsNumeroHD;
    estacao.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    if (estacao.isEmpty()) estacao = QStringLiteral("_");
    return arquivos::juntarCaminho(gsCaminhoRede, QStringLiteral("Temporarios"), estacao);
}

QString gfModeloEtiquetas()
{
    return arquivos::juntarCaminho(gsCaminhoRede, QStringLiteral("Modelos"), QStringLiteral("CodigoBarra.agx"));
}

comum::Resultado gfGravarArquivosEtiqueta(const DadosEtiqueta& d, const QString& psPasta)
{
    if (!QDir().mkpath(psPasta))
        return comum::Resultado::emCaixa(QStringLiteral("Não foi possível criar a pasta ") + psPasta + QLatin1Char('.'),
                                         comum::Caixa::Erro);
    const std::pair<const char*, QString> arquivos[] = {{"grupo.txt", d.grupo},
                                                        {"codigo.txt", d.codigo},
                                                        {"descricao.txt", d.descricao},
                                                        {"barra.txt", d.barra}};
    for (const auto& [nome, valor] : arquivos) {
        QString erro;
        const QString caminho = arquivos::juntarCaminho(psPasta, QString::fromLatin1(nome));
        if (!arquivos::gravarArquivoAnsi(caminho, valor + QStringLiteral("\r\n"), &erro))
            return comum::Resultado::emCaixa(QStringLiteral("Não foi possível gravar ") + caminho + QStringLiteral(": ")
                                                 + erro,
                                             comum::Caixa::Erro);
    }
    return comum::Resultado::sucesso();
}

QStringList gfArgumentosEtiquetas(const QString& psPasta, int piQuantidade)
{
    return {gfModeloEtiquetas(), psPasta, QString::number(piQuantidade)};
}

report::Dados gfDadosEtiquetas(const DadosEtiqueta& d, int piQuantidade)
{
    report::Dados dados({QStringLiteral("Grupo"), QStringLiteral("Codigo"), QStringLiteral("Descricao"),
                         QStringLiteral("CodigoBarra")});
    for (int i = 0; i < piQuantidade; ++i) dados.acrescentar({d.grupo, d.codigo, d.descricao, d.barra});
    return dados;
}

std::unique_ptr<report::Relatorio> gfCriarRptEtiquetas(const QString& psBarra)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptEtiquetas");
    r->margens = QMarginsF(567, 567, 567, 567);
    const double largura = 5103; // 9 cm
    report::Secao& d = r->detalhe();
    d.altura = 2100;
    d.retangulo(QStringLiteral("shpEtiqueta"), QRectF(0, 0, largura, 1985));
    d.campo(QStringLiteral("Grupo"), QRectF(100, 60, largura - 200, 220), QStringLiteral("Grupo")).reduzindo();
    d.campo(QStringLiteral("Descricao"), QRectF(100, 290, largura - 200, 260), QStringLiteral("Descricao"))
        .comNegrito()
        .reduzindo();
    d.campo(QStringLiteral("Codigo"), QRectF(100, 560, largura - 200, 220), QStringLiteral("Codigo"));
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    const bool soDigitos = digitos.match(psBarra).hasMatch();
    if (soDigitos && (psBarra.size() == 12 || psBarra.size() == 13))
        d.codigoBarras(QStringLiteral("barCodigo"), QRectF(300, 820, largura - 600, 850), report::Simbologia::Ean13,
                       QStringLiteral("CodigoBarra"));
    else if (soDigitos && psBarra.size() % 2 == 0)
        d.codigoBarras(QStringLiteral("barCodigo"), QRectF(300, 820, largura - 600, 850), report::Simbologia::Code128C,
                       QStringLiteral("CodigoBarra"));
    d.campo(QStringLiteral("CodigoBarra"), QRectF(100, 1690, largura - 200, 240), QStringLiteral("CodigoBarra"))
        .alinhado(report::Alinhamento::Centro);
    return r;
}

} // namespace relatorios
