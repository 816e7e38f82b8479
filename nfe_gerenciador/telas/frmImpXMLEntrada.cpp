#include "nfe_gerenciador/telas/frmImpXMLEntrada.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "nfe_gerenciador/entrada_xml_nfe.h"
#include "nfe_gerenciador/telas/frmImpXMLVincular.h"
#include "platform/arquivos/caminhos.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/janelas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace nfegerenciador;

namespace {

struct Painel {
    const char* nome;
    const char* legenda; // empty: shares the row of the one before
};

const Painel kEmitente[] = {{"pandEmi", "Data Emissão"},
                            {"pandSaiEnt", "Data Saida"},
                            {"panCNPJ", "C.N.P.J."},
                            {"panIE", "I.Estad."},
                            {"panIM", "I.Munic."},
                            {"panxNome", "Razão"},
                            {"panxFant", "Fantasia"},
                            {"panxLgr", "Endereço"},
                            {"pannro", "Número"},
                            {"panxCpl", "Complemento"},
                            {"panxBairro", "Bairro"},
                            {"panCEP", "CEP"},
                            {"pancMun", "Cidade"},
                            {"panxMun", ""},
                            {"panUF", "UF"},
                            {"panxPais", "País"},
                            {"pancPais", ""},
                            {"panDD", "Telefone"},
                            {"panfone", ""},
                            {"panCRT", "CRT"},
                            {"panRegime", "Regime Tributário"}};
const Painel kTotais[] = {{"panvIPI", "Total do IPI"},       {"panvBC", "Base Calc. ICMS"},
                          {"panvICMS", "Total do ICMS"},     {"panvBCST", "Base ICMS Subst."},
                          {"panvST", "Total do ICMS-ST"},    {"panvProd", "Total dos Produtos"},
                          {"panvFrete", "Total do Frete"},   {"panvSeg", "Valor do Seguro "},
                          {"panvDesc", "Valor do Desconto"}, {"panvII", "Imposto Ex/Importação"},
                          {"panvPIS", "PIS/PASEP"},          {"panvCOFINS", "COFINS"},
                          {"panvOutro", "Outras Despesas"},  {"panvNF", "Total da Transação"}};

} // namespace

frmImpXMLEntrada::frmImpXMLEntrada(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmImpXMLEntrada"));
    setWindowTitle(QStringLiteral("Importação de XML de Entrada"));
    auto* l = new QVBoxLayout(this);
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(new QLabel(QStringLiteral("Arquivo XML"), this));
    txt_PastaXML = ui::caixa("txt_PastaXML", this, 0);
    btnBinoculoXML = ui::botao("btnBinoculoXML", QStringLiteral("..."), this);
    btnRaioXML = ui::botao("btnRaioXML", QStringLiteral("»"), this);
    arquivo->addWidget(txt_PastaXML, 1);
    arquivo->addWidget(btnBinoculoXML);
    arquivo->addWidget(btnRaioXML);
    arquivo->addWidget(new QLabel(QStringLiteral("Dt. Entrada"), this));
    txtDataEntrada = ui::criar<ui::CaixaMascara>("txtDataEntrada", this);
    txtDataEntrada->definirMascara(QStringLiteral("##/##/####"));
    arquivo->addWidget(txtDataEntrada);
    l->addLayout(arquivo);
    lblAviso = ui::rotulo("lblAviso", {}, this);
    lblAviso->setWordWrap(true);
    l->addWidget(lblAviso);
    auto* abas = ui::criar<QTabWidget>("tabXML", this);
    const auto aba = [&](const QString& titulo, const Painel* itens, int n) {
        auto* w = new QWidget(abas);
        auto* g = new QGridLayout(w);
        int linha = -1, coluna = 0;
        for (int i = 0; i < n; ++i) {
            if (*itens[i].legenda) {
                ++linha;
                coluna = 0;
                g->addWidget(new QLabel(QString::fromUtf8(itens[i].legenda), w), linha, coluna++);
            }
            QLabel* p = ui::rotulo(itens[i].nome, {}, w);
            p->setFrameShape(QFrame::StyledPanel);
            p->setTextInteractionFlags(Qt::TextSelectableByMouse);
            p->setTextFormat(Qt::PlainText); // the supplier's texts are shown as they are, never as markup
            g->addWidget(p, linha, coluna++);
            paineis.insert(QLatin1String(itens[i].nome), p);
        }
        g->setRowStretch(linha + 1, 1);
        abas->addTab(w, titulo);
    };
    aba(QStringLiteral("Emitente"), kEmitente, int(std::size(kEmitente)));
    aba(QStringLiteral("Totais"), kTotais, int(std::size(kTotais)));
    l->addWidget(abas, 1);
    auto* b = new QHBoxLayout;
    btn_Vincular = ui::botao("btn_Vincular", QStringLiteral("&Relacionar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    b->addStretch();
    for (QPushButton* p : {btn_Vincular, btnLimpar, btnSair}) b->addWidget(p);
    l->addLayout(b);

    connect(btnBinoculoXML, &QPushButton::clicked, this, [this] {
        const QString arquivo =
            ui::dialogos().escolherArquivoAbrir(QStringLiteral("Anexar arquivo da NFe"), arquivos::pastaPrograma(),
                                                QStringLiteral("Arquivos XML (*.xml)"));
        txt_PastaXML->setText(arquivo);
        if (!arquivo.isEmpty()) msMostrarDocumento();
    });
    connect(btnRaioXML, &QPushButton::clicked, this, &frmImpXMLEntrada::msMostrarDocumento);
    connect(btn_Vincular, &QPushButton::clicked, this, [] { ui::formulario<frmImpXMLVincular>().mostrarModal(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        txtDataEntrada->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
        ui::focarSePuder(txtDataEntrada);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmImpXMLEntrada::aoCarregar()
{
    gfCentralizarFormulario(this);
    txtDataEntrada->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
}

void frmImpXMLEntrada::msMostrarDocumento()
{
    ui::CursorOcupado cursor;
    const XmlEntrada x = mfLerXmlEntrada(txt_PastaXML->text().trimmed());
    for (auto it = paineis.begin(); it != paineis.end(); ++it)
        if (it.key() != QLatin1String("panRegime") || !x.erro.isEmpty()) it.value()->clear();
    for (const auto& [nome, valor] : x.valores)
        if (QLabel* p = paineis.value(nome)) p->setText(valor);
    lblAviso->setText(x.erro);
}
