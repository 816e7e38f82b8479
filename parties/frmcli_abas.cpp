// The client register's address and preference tabs.
#include "parties/frmcli.h"

#include "parties/grupo_enderecos.h"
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
}

void frmcli::limparAbas() { enderecos->limpar(); }

void frmcli::carregarAbas()
{
    if (pessoaID_ == 0) return;
    enderecos->carregar();
}

void frmcli::habilitarGravarAbas(bool pbHabilitar) { enderecos->habilitarGravar(pbHabilitar); }

void frmcli::habilitarExcluirEnderecos(bool pbHabilitar) { enderecos->habilitarExcluir(pbHabilitar); }

QString frmcli::ufComercial() const { return enderecos->ufComercial(); }
