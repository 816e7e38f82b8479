#pragma once
// Fixture of the NF-e manager's window tests: the unit with its NF-e settings in
// the store pointing at the loopback test authority, a customer, and sales whose
// NF-e were generated (signed document and batch where the builder leaves them).
#include "nfe_gerenciador/telas/frmNFeGerenciador.h"
#include "nfe_gerenciador/tests/dados_nfe.h"
#include "platform/nfe/servico/servico.h"
#include "platform/nfe/servico/teste/ambiente_teste.h"
#include "schema/fixture/janela_teste.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace nfegerenciador::teste {

class TesteTelasNFe : public schema::teste::TesteJanela {
protected:
    void SetUp() override;
    void TearDown() override;

    // A sale in state 17 with its NF-e generated for the number; its key.
    QString venda(long transacao, long numero, long situacao = 17);
    // The manager opened and activated (its access check done).
    frmNFeGerenciador& gerenciador();
    void marcar(frmNFeGerenciador& g, long transacao);
    // Expects the modal job window and drives it: activates it, lets olhar see it,
    // then presses "Continuar" (or "Cancelar").
    void esperarJanela(const QString& nome, std::function<void(QDialog&)> olhar = {}, bool continuar = true);
    QString situacaoNota(long transacao);

    std::unique_ptr<sefaz::teste::AmbienteAutoridade> ambiente;
    QList<sefaz::MensagemEmail> emails;
};

} // namespace nfegerenciador::teste
