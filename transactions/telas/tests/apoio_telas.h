#pragma once
// Fixture of the transaction registers' windows: the window fixture with the
// windows registered as the program registers them (names and screens), and the
// rows of the core tests.
#include "calc/telas/preenchimento_telas.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janelas.h"
#include "schema/fixture/janela_teste.h"
#include "transactions/telas/registro_janelas.h"
#include "transactions/tests/dados_teste.h"

namespace transacoes::teste {

class TesteJanelas : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasTransacoes();
    }
    void TearDown() override
    {
        TesteJanela::TearDown();
        for (const char* nome :
             {"frmNatur", "frmPesNatur", "frmCondP", "frmMsnRe", "frmVenda", "frmEndVe", "frmVendaProdComplementar",
              "frmProdutoDetalhes", "frmTrVen", "frmVendaNumeroSerie", "frmDesPG", "frmCoVen", "frmHisVe"})
            ui::removerRegistroJanela(QLatin1String(nome));
        definirAberturaDescricaoComplementar({});
    }

    template <class F>
    F& abrir()
    {
        auto& f = ui::formulario<F>();
        ui::teste::mostrar(&f);
        return f;
    }
    void sql(const QString& comando, const QVariantList& p = {}) { executar(comando, p); }
    QVariant valor(const QString& consulta, const QVariantList& p = {}) { return teste::valor(conexao(), consulta, p); }
};

} // namespace transacoes::teste
