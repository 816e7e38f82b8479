// The client register's address and preference tabs.
#include "parties/telas/frmcli.h"

#include "parties/telas/grupo_enderecos.h"
#include "parties/telas/painel_preferencias.h"
#include "parties/unidade_operacional.h"

#include <QRadioButton>
#include <QTabWidget>

void frmcli::montarAbas()
{
    pessoas::GrupoEnderecos::Contexto enderecosCtx;
    enderecosCtx.pessoa = [this] { return pessoaID_; };
    enderecosCtx.pessoaFisica = [this] { return optFisica->isChecked(); };
    enderecosCtx.permissao = [this] { return qint16(tag().toInt()); };
    enderecosCtx.permitirExclusaoUnidade = [this] { return pessoas::mfPermitirExclusaoUnidade(pessoaID_); };
    enderecosCtx.sair = [this] { descarregar(); };
    enderecos = new pessoas::GrupoEnderecos(tabCadastro, 1, std::move(enderecosCtx));
    preferencias = new PainelPreferencias(tabCadastro->widget(5), {[this] { return pessoaID_; },
                                                                   [this] { return qint16(tag().toInt()); },
                                                                   [this] { descarregar(); }});
}

void frmcli::limparAbas()
{
    enderecos->limpar();
    preferencias->limpar();
}

void frmcli::carregarAbas()
{
    if (pessoaID_ == 0) return;
    enderecos->carregar();
    preferencias->carregar();
}

void frmcli::habilitarGravarAbas(bool pbHabilitar)
{
    enderecos->habilitarGravar(pbHabilitar);
    preferencias->habilitarGravar(pbHabilitar);
}

void frmcli::habilitarExcluirEnderecos(bool pbHabilitar) { enderecos->habilitarExcluir(pbHabilitar); }

QString frmcli::ufComercial() const { return enderecos->ufComercial(); }
