#pragma once
// The transaction window as the window tests drive it: the doubles of the screens it opens and
// the fixture with the sale's header and lines filled as a user fills them.
#include "transactions/telas/frmVenda.h"
#include "transactions/telas/tests/apoio_telas.h"
#include "transactions/tests/venda_teste.h"

#include "common/globais.h"
#include "platform/ui/combo.h"
#include "platform/ui/abas.h"
#include "shell/menus.h"

#include <QLineEdit>
#include <QPushButton>

namespace transacoes::teste {

// The transport screen as its opener sees it: what the shared variables held when it loaded.
class TransporteDuble : public ui::Formulario {
public:
    TransporteDuble() { setObjectName(QStringLiteral("frmTrVen")); }
    static inline long transacao = 0, pessoa = 0, senso = 0;

protected:
    void aoCarregar() override
    {
        transacao = glParametro1;
        pessoa = glParametro2;
        senso = glParametro3;
    }
};

// The serial picker: it picks the product's first serial when it loads.
class SeriesDuble : public ui::Formulario {
public:
    SeriesDuble() { setObjectName(QStringLiteral("frmPSerie")); }

protected:
    void aoCarregar() override
    {
        gsParametro3 = QStringLiteral("1");
        gsParametro2 = QStringLiteral("1001");
    }
};

class JanelaVenda : public TesteJanelas {
protected:
    void SetUp() override
    {
        TesteJanelas::SetUp();
        dados = std::make_unique<DadosVenda>(conexao());
        dados->preparar();
    }
    void TearDown() override
    {
        ui::removerRegistroJanela(QStringLiteral("frmTrVen"));
        ui::removerRegistroJanela(QStringLiteral("frmPSerie"));
        TesteJanelas::TearDown();
    }

    frmVenda& abrirMenu(const char* menu)
    {
        gfExecutarMenu(QLatin1String(menu));
        auto* f = ui::formularioCarregado<frmVenda>();
        EXPECT_NE(f, nullptr);
        ui::teste::mostrar(f); // the window becomes the active one, which checks its screen
        return *f;
    }

    // The header of a sale to the client of São Paulo, as a user fills it.
    void preencherCabecalho(frmVenda& f)
    {
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbNatureza, QStringLiteral("5102 - Venda de mercadoria")));
        ui::teste::substituirTexto(f.txtCodigoCliente, QStringLiteral("C100"));
        ui::teste::clicar(f.btnRaioCodigoCliente);
        ASSERT_EQ(f.cmbCliente->tag(), QString::number(kCliente));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbVendedor, QStringLiteral("Vendedor Antônio")));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbTipoPagamento, QStringLiteral("Duplicata")));
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbCondicoes, QStringLiteral("30/60 dias")));
    }
    void gravarCabecalho(frmVenda& f)
    {
        confirmarGravacao();
        ui::teste::clicar(f.btnGravar[0]);
    }
    void gravarLinha(frmVenda& f, const QString& codigo, const QString& quantidade)
    {
        ui::teste::substituirTexto(f.txtProduto, codigo);
        ui::teste::clicar(f.btnRaioProduto);
        ui::teste::substituirTexto(f.txtQuantidade, quantidade);
        confirmarGravacao();
        ui::teste::clicar(f.btnGravar[1]);
    }

    std::unique_ptr<DadosVenda> dados;
};

} // namespace transacoes::teste
