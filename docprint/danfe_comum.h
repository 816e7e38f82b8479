#pragma once
// What both DANFE layouts share: their options, banners and protocol box,
// the stub's seller and order, the item description lines and the item rows.
#include "docprint/derivacoes.h"
#include "docprint/registros.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

namespace lumidoc {

struct OpcoesDanfe {
    bool contingencia = false;
    QString registroDpec;
    bool agruparCfop = true;               // TotalizarCfop "1"
    QString canhoto = QStringLiteral("1"); // DanfeCanhoto
    QString tipoDesconto = QStringLiteral("1");
    QString totalizadorPisCofins = QStringLiteral("1");
    int tamanhoObservacoes = 5; // SizeFontObs
    QImage logo;                // null: no logo
    int larguraLogoJpeg = 0;    // ReadJpegWidth of the logo file
};

struct CaixaProtocolo {
    QString titulo = QStringLiteral("Protocolo de Autorização de Uso:");
    QString linha1, linha2;
};

struct Faixas {
    QString info1, info2;
    bool semValorFiscal = false; // homologation, normal emission: the larger banner alone
};

// The banners by tpAmb and tpEmis; the DPEC case also retitles the protocol box.
Faixas faixasDoDanfe(const Registro& cabecalho, const OpcoesDanfe& opcoes, CaixaProtocolo& protocolo);

// The receipt stub's seller and order, from the taxpayer observations.
struct VendedorPedido {
    QString vendedor, pedido;
    bool vazios() const { return vendedor.isEmpty() && pedido.isEmpty(); }
};
VendedorPedido vendedorPedido(const NotaDanfe& nota);

QStringList linhasDescricaoRetrato(const ItemDanfe& item);
QString codigoRetrato(const QString& cProd);
QStringList linhasDescricaoPaisagem(const ItemDanfe& item);
QString codigoPaisagem(const QString& cProd);

// One row per item with the texts the item bands print. desconto names the
// field of the discount column.
report::Dados dadosDosItens(const NotaDanfe& nota, bool paisagem, const QString& desconto);

// Positions in the layouts' units (96 per inch) turned into twips.
constexpr double u(double unidades) { return report::twipsDeUnidades96(unidades); }
inline QRectF caixa(double x, double y, double l, double a) { return QRectF(u(x), u(y), u(l), u(a)); }

} // namespace lumidoc
