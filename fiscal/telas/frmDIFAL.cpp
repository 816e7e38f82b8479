/*
 * Lays out three forms in their constructors: the interstate rate difference with its period and
 * grid, the GNRE guide reached from it, and the monthly ICMS assessment. The constructors create
 * and name the controls, arrange them and connect clicks; they read no records and calculate no
 * amounts. Controls are children of their form, so they live as long as it does.
 */
#include "fiscal/telas/frmDIFAL.h"

#include "common/telas/tela.h"
#include "fiscal/telas/apoio_telas_fiscais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmDIFAL::frmDIFAL(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmDIFAL"));
    setWindowTitle(QStringLiteral("Diferencial de Alíquota do ICMS "));
    auto* l = new QVBoxLayout(this);
    l->addWidget(
        new QLabel(QStringLiteral("Controle de Diferencial de Aliquotas do ICMS em Operações Interestaduais"), this));
    auto* periodo = new QHBoxLayout;
    txtDataInicial = fiscal::telas::caixaDataFiscal(this, "txtDataInicial");
    txtDataFinal = fiscal::telas::caixaDataFiscal(this, "txtDataFinal");
    periodo->addWidget(new QLabel(QStringLiteral("Período"), this));
    periodo->addWidget(txtDataInicial);
    periodo->addWidget(new QLabel(QStringLiteral("até"), this));
    periodo->addWidget(txtDataFinal);
    // The stretch takes the spare width and keeps the two date boxes beside their labels on the
    // left.
    periodo->addStretch(1);
    l->addLayout(periodo);
    grdLista = new ui::Grade(this);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    // Stretch factor 1 gives the grid the extra height when the form grows; the other rows keep
    // their own.
    l->addWidget(grdLista, 1);
    btnGNRE = ui::botao("btnGNRE", QStringLiteral("Gerar &GNRE"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnGNRE, btnSair}));
    // The lambda needs no capture, since ui::formulario finds the form by its type. Passing this
    // as context ends the connection when this form is destroyed.
    connect(btnGNRE, &QPushButton::clicked, this, [] { ui::formulario<frmDIFALGNRE>().mostrarModal(); });
    resize(760, 420);
}

// The address in ksEnderecoGNRE serves as both the link target and the visible text, because arg()
// replaces both occurrences of %1.
frmDIFALGNRE::frmDIFALGNRE(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmDIFALGNRE"));
    setWindowTitle(QStringLiteral("Gerar GNRE"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Emissão da Guia GNRE"), this));
    // No browser inside the program: the portal's page opens in the user's own.
    lblEndereco = ui::rotulo("lblEndereco", QStringLiteral("<a href=\"%1\">%1</a>").arg(ksEnderecoGNRE), this);
    // With this set, the label opens the link itself instead of emitting linkActivated, so no slot
    // is needed.
    lblEndereco->setOpenExternalLinks(true);
    // These flags also let the user select and copy the address, or reach the link from the
    // keyboard.
    lblEndereco->setTextInteractionFlags(Qt::TextBrowserInteraction);
    l->addWidget(lblEndereco);
    btnFechar = ui::botao("btnFechar", QStringLiteral("&Fechar"), this);
    l->addLayout(ui::linhaBotoes({btnFechar}));
}

frmApICMS::frmApICMS(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmApICMS"));
    setWindowTitle(QStringLiteral("Apuração Mensal de ICMS"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // The position in this array decides the row and the panel's name, while the number in each
    // text is typed by hand. Inserting or moving an entry renames the panels after it, so both
    // numberings must be kept in step.
    const char* linhas[] = {"001 - Por Saídas/Prestações com Débito do Imposto",
                            "002 - Outros Débitos",
                            "003 - Estorno de Créditos",
                            "004 - Subtotal",
                            "005 - Por Entradas/Aquisições com Crédito do Imposto",
                            "006 - Outros Créditos",
                            "007 - Estorno de Débitos",
                            "008 - Subtotal",
                            "009 - Saldo Credor do Período Anterior",
                            "010 - Total",
                            "011 - Saldo Devedor (Débito - Crédito)",
                            "012 - Deduções",
                            "013 - Imposto a Recolher",
                            "014 - Saldo Credor (Crédito - Débito)",
                            "015 - Saldo Credor (Crédito - Débito) a Transportar p/ o Período Seguinte"};
    int i = 0;
    for (const char* linha : linhas) {
        g->addWidget(new QLabel(QString::fromUtf8(linha), this), i, 0);
        // The index is padded to three digits: i = 0 gives panLinha001 and i = 14 gives
        // panLinha015. The temporary behind constData() lives until the whole statement ends, so
        // the pointer is valid during the call to painel but must not be kept afterwards.
        g->addWidget(ui::painel(QStringLiteral("panLinha%1").arg(i + 1, 3, 10, QLatin1Char('0')).toLatin1().constData(),
                                this, Qt::AlignRight | Qt::AlignVCenter, 110),
                     i, 1);
        ++i;
    }
    l->addLayout(g);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnSair}));
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}
