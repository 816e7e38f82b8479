#pragma once
// What the participants window needs of the contract form ("frmContr", of the
// contract screens): when the participants window closes it shows the contract
// form again, enables the menu "Contratos" and, when the form implements this
// interface, has it recount the participants of its activities.
class AtualizacaoParticipantes {
public:
    virtual ~AtualizacaoParticipantes() = default;
    virtual void msMontarGridAtividade() = 0;
    virtual void msMontarResumoFinanceiro() = 0;
};
