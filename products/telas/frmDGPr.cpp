#include "products/telas/frmDGPr.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "products/desconto_cliente.h"
#include "products/telas/apoio_telas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

frmDGPr::frmDGPr(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmDGPr"));
    setWindowTitle(QStringLiteral("Descontos por Produto em Lote"));
    auto* principal = new QVBoxLayout(this);
    filtros = montarFiltrosProduto(principal, this);
    auto* linha = new QHBoxLayout;
    lblDesconto = ui::rotulo("lblDesconto", QStringLiteral("Desconto (%)"), this);
    txtDesconto = ui::caixa("txtDesconto", this, 12);
    btnPesquisar = ui::botao("btnPesquisar", QStringLiteral("<< Montar Lista >>"), this);
    linha->addWidget(lblDesconto);
    linha->addWidget(txtDesconto);
    linha->addStretch(1);
    linha->addWidget(btnPesquisar);
    principal->addLayout(linha);
    lista = new ListaLote(false, this);
    principal->addWidget(lista, 1);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnLimpar, btnSair}));
    connect(btnPesquisar, &QPushButton::clicked, this, [this] {
        ui::CursorOcupado ocupado;
        lista->preencher(listarItensLote(filtros.controles().ler()));
    });
    connect(txtDesconto, &QLineEdit::returnPressed, this, [this] { btnGravar->click(); });
    connect(btnGravar, &QPushButton::clicked, this, &frmDGPr::gravar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDesconto->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmDGPr::aoCarregar()
{
    gfCentralizarFormulario(this);
    ui::Formulario* chamador = ui::formularioAtivo();
    permissao_ = chamador && chamador != this ? qint16(chamador->tag().toInt()) : 0;
    cliente_ = glParametro1;
    glParametro1 = 0;
    msLimpar();
}

void frmDGPr::msLimpar()
{
    filtros.limpar();
    txtDesconto->clear();
    lista->limpar();
}

void frmDGPr::gravar()
{
    ui::CursorOcupado ocupado;
    if (!aprovar(this, numeroObrigatorio(txtDesconto->text(), QStringLiteral("txtDesconto"),
                                         QStringLiteral("lblDesconto"), lblDesconto->text())))
        return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação do Item?"))) return;
    const QList<long> ids = lista->idsMarcados();
    lista->mostrarProgresso(true, int(ids.size()));
    const ResultadoDescontoLote r = gravarDescontosLote(cliente_, ids, txtDesconto->text(), permissao_,
                                                        [this](int feitos, int) { lista->progredir(feitos); });
    lista->mostrarProgresso(false);
    for (long produto : r.jaPossuem) {
        gfMostrarMensagemRodape(mensagemDescontoExistente(produto));
        if (giNivelExperiencia == 1)
            ui::dialogos().mensagem(mensagemDescontoExistente(produto), ui::Botoes::Ok, ui::Icone::Informacao,
                                    gsUsuario);
    }
    txtDesconto->setFocus();
}
