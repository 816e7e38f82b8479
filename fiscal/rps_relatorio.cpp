// The design rptRPS: the unit's header on every page and one RPS per detail.
#include "fiscal/rps.h"

#include "common/cabecalho_empresa.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "platform/report/imagem.h"

#include <QImage>

namespace fiscal {

std::unique_ptr<report::Relatorio> gfCriarRptRPS(long plUnidade)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptRPS");
    r->orientacao = report::Orientacao::Retrato;
    r->margens = QMarginsF(567, 567, 567, 567);
    const double w = r->larguraUtil();
    const comum::CabecalhoEmpresa c = comum::lerCabecalhoEmpresa(plUnidade);

    report::Secao& topo = r->cabecalhoPagina();
    topo.altura = 1500;
    const QString caminhoLogo = gfPegarCaminhoLogotipo();
    // A path that names no readable picture prints the header without a logo.
    const QImage logo = caminhoLogo.isEmpty() ? QImage() : report::carregarImagem(caminhoLogo);
    topo.imagem(QStringLiteral("imgLogotipo"), QRectF(0, 0, 1800, 1300), logo);
    const double x = 2000, lx = w - x;
    topo.rotulo(QStringLiteral("lblRazao"), QRectF(x, 0, lx, 280), c.razao).comNegrito().comTamanho(11);
    topo.rotulo(QStringLiteral("lblFantasia"), QRectF(x, 280, lx / 2, 220), c.fantasia);
    topo.rotulo(QStringLiteral("lblCnpj"), QRectF(x + lx / 2, 280, lx / 2, 220), c.cnpj);
    topo.rotulo(QStringLiteral("lblEndereco"), QRectF(x, 500, lx, 220), c.endereco);
    topo.rotulo(QStringLiteral("lblBairro"), QRectF(x, 720, lx, 220), c.bairro);
    topo.rotulo(QStringLiteral("lblIe"), QRectF(x, 940, lx / 2, 220),
                QStringLiteral("Insc.Municipal: ") + c.ccm);
    topo.rotulo(QStringLiteral("lblFones"), QRectF(x + lx / 2, 940, lx / 2, 220), c.fones);
    topo.rotulo(QStringLiteral("lblEmail"), QRectF(x, 1160, lx / 2, 220), c.email);
    topo.rotulo(QStringLiteral("lblSite"), QRectF(x + lx / 2, 1160, lx / 2, 220), c.site);
    topo.linha(QStringLiteral("linTopo"), QPointF(0, 1440), QPointF(w, 1440));

    report::Secao& d = r->detalhe();
    d.altura = 6900;
    double y = 60;
    d.campo(QStringLiteral("Titulo"), QRectF(0, y, w, 300), QStringLiteral("Titulo")).comNegrito().comTamanho(11);
    y += 340;
    d.rotulo(QStringLiteral("lblNumero"), QRectF(0, y, 1600, 240), QStringLiteral("Número do RPS"));
    d.campo(QStringLiteral("Numero"), QRectF(1600, y, 1600, 240), QStringLiteral("Numero")).comNegrito();
    d.rotulo(QStringLiteral("lblDataEmissao"), QRectF(w - 3000, y, 1400, 240), QStringLiteral("Data Emissão"));
    d.campo(QStringLiteral("DataEmissao"), QRectF(w - 1600, y, 1600, 240), QStringLiteral("DataEmissao"));
    y += 320;
    d.rotulo(QStringLiteral("lblTomador"), QRectF(0, y, w, 240), QStringLiteral("TOMADOR DE SERVIÇOS")).comNegrito();
    y += 260;
    const struct {
        const char *rotulo, *coluna;
    } tomador[] = {{"Nome/Razão Social:", "NomeTomador"},
                   {"CNPJ/CPF:", "CNPJTomador"},
                   {"Inscrição Municipal:", "IMunicipalTomador"},
                   {"Endereço:", "EnderecoTomador"},
                   {"Municipio:", "MunicipioTomador"},
                   {"Estado:", "UFTomador"},
                   {"E-mail", "emailTomador"}};
    for (const auto& t : tomador) {
        d.rotulo(QStringLiteral("lbl") + QLatin1String(t.coluna), QRectF(0, y, 2000, 220), QString::fromUtf8(t.rotulo));
        d.campo(QLatin1String(t.coluna), QRectF(2000, y, w - 2000, 220), QLatin1String(t.coluna)).reduzindo();
        y += 230;
    }
    y += 60;
    d.rotulo(QStringLiteral("lblDiscriminacao"), QRectF(0, y, w, 240), QStringLiteral("DISCRIMINAÇÃO DOS SERVIÇOS"))
        .comNegrito();
    y += 260;
    for (int n = 1; n <= 10; ++n) {
        d.campo(QStringLiteral("DiscriminacaoLinha%1").arg(n), QRectF(0, y, w - 2800, 200),
                QStringLiteral("DiscriminacaoLinha%1").arg(n))
            .reduzindo();
        d.campo(QStringLiteral("Qtde%1").arg(n), QRectF(w - 2700, y, 1100, 200), QStringLiteral("Qtde%1").arg(n))
            .alinhado(report::Alinhamento::Direita);
        d.campo(QStringLiteral("ValorServicoLinha%1").arg(n), QRectF(w - 1500, y, 1500, 200),
                QStringLiteral("ValorServicoLinha%1").arg(n))
            .alinhado(report::Alinhamento::Direita);
        y += 205;
    }
    d.campo(QStringLiteral("ValorTotalServico"), QRectF(0, y, w, 240), QStringLiteral("ValorTotalServico"))
        .comNegrito()
        .alinhado(report::Alinhamento::Direita);
    y += 280;
    d.rotulo(QStringLiteral("lblCodigoServico"), QRectF(0, y, 1800, 220), QStringLiteral("Código do Serviço"));
    d.campo(QStringLiteral("CodigoDescricaoServico"), QRectF(1800, y, w - 1800, 220),
            QStringLiteral("CodigoDescricaoServico"))
        .reduzindo();
    y += 260;
    const struct {
        const char *titulo, *coluna;
    } caixas[] = {{"Total das Deduções (R$)", "TotalDeducao"},
                  {"Base de Cálculo              (R$)", "BaseCalculoISS"},
                  {"Aliquota    (%)", "AliquotaISS"},
                  {"Valor Devido ISS (R$)", "ValorDevidoISS"},
                  {"ISS Retido         (R$)", "ValorRetidoISS"},
                  {"Pis, Cofins e CSLL Retido  (R$)", "ValorRetidoPisCofinsCSLL"},
                  {"INSS Retido            (R$)", "ValorRetidoINSS"},
                  {"IRRF Retido            (R$)", "ValorRetidoIRRF"}};
    const double largura = w / 5;
    for (int i = 0; i < 8; ++i) {
        const double cx = (i < 5 ? i : i - 5) * largura;
        const double cy = y + (i < 5 ? 0 : 560);
        d.retangulo(QStringLiteral("box") + QLatin1String(caixas[i].coluna), QRectF(cx, cy, largura - 40, 520));
        d.rotulo(QStringLiteral("lbl") + QLatin1String(caixas[i].coluna), QRectF(cx + 40, cy + 20, largura - 120, 200),
                 QString::fromUtf8(caixas[i].titulo))
            .comTamanho(6)
            .reduzindo();
        d.campo(QLatin1String(caixas[i].coluna), QRectF(cx + 40, cy + 240, largura - 120, 240),
                QLatin1String(caixas[i].coluna))
            .alinhado(report::Alinhamento::Direita);
    }
    y += 1160;
    d.rotulo(QStringLiteral("lblOutras"), QRectF(0, y, w, 220), QStringLiteral("OUTRAS INFORMAÇÕES")).comNegrito();
    y += 240;
    d.campo(QStringLiteral("OutrasInformacoes"), QRectF(0, y, w, 220), QStringLiteral("OutrasInformacoes"));
    d.linha(QStringLiteral("linFim"), QPointF(0, 6840), QPointF(w, 6840));
    return r;
}

} // namespace fiscal
