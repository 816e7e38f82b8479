#pragma once
// Fixture of the NF-e manager's core tests: the test database, a program folder
// and an NF-e settings store of the test's own, and a main window whose unit the
// test sets.
#include "nfe_gerenciador/tests/dados_nfe.h"
#include "platform/registro/registro.h"
#include "platform/ui/teste/janela_principal.h"
#include "schema/fixture/basedados_teste.h"

#include <QTemporaryDir>
#include <memory>

namespace nfegerenciador::teste {

class BaseNFe : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override;
    void TearDown() override;

    int executar(const QString& sql, const QVariantList& p = {}) { return conexao().executar(sql, p); }
    QString texto(const QString& sql, const QVariantList& p = {});
    QString valor(const QString& chave, const QString& nome) { return registro().ler(chave, nome).value_or(QStringLiteral("<ausente>")); }
    registro::Registro& registro() { return *registro_; }
    QString pasta() const { return pasta_.path(); }

    ui::teste::JanelaPrincipalTeste janela;

private:
    QTemporaryDir pasta_;
    std::unique_ptr<registro::Registro> registro_;
};

} // namespace nfegerenciador::teste
