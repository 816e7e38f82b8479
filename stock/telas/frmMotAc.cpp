#include "stock/telas/frmMotAc.h"

frmMotAc::frmMotAc(QWidget* pai)
    : CadastroSimples(
        [] {
            cadastros::ConfiguracaoCadastro c;
            c.nomeForm = QStringLiteral("frmMotAc");
            c.titulo = QStringLiteral("Motivos de Acerto de Estoque");
            c.tabela = QStringLiteral("MotivoAcerto");
            c.tamanho = 30;
            c.negativosSomenteLeitura = true;
            c.gravaUnidade = true;
            c.enterGrava = true;
            return c;
        }(),
        pai)
{}
